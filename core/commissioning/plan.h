#pragma once
// Which steps a run has, from the controller's own configuration: nothing is
// asked that the installation does not have.
//  - a discrete input is checked when the configuration reacts to it (the
//    logging page or an SMS stream reports one of its edges): an input left
//    at the factory's "discrete, no events" is taken as not wired;
//  - an input set to "Детектор импульсов" is checked for pulses (IN1 by its
//    counter);
//  - IN5 and OUT5 are not checked while a digital fuel sensor uses them;
//  - each analogue input is checked, or its digital fuel sensor in its place;
//  - the TCP connection is part of the GSM step when GPRS is configured (an
//    access point and a server address and port).
#include <vector>

#include "commissioning/step.h"
#include "config/devcfg.h"

namespace orvanta::commissioning {

std::vector<StepId> PlanSteps(const DeviceConfig& config);

// An access point, a server address and a port are set.
bool GprsConfigured(const DeviceConfig& config);

}  // namespace orvanta::commissioning
