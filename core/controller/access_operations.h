#pragma once
// Changing the controller's access password and ID so that the program only
// takes the new value when the controller accepted it: a refused or
// unanswered request leaves the program's key and ID as they were, so the
// padlock and the status line never claim a change that did not happen.
#include <cstdint>
#include <string>

#include "link/serial/link_engine.h"

namespace orvanta {

// Sends the key of `password` (Windows-1251; empty removes the password).
// On success the key becomes the channel's password key.
int SetAccessPasswordIfAccepted(LinkEngine& port, const std::string& password);

// Sends the new ID. The channel shows the new ID while the request runs;
// it keeps it when the controller accepted it and otherwise goes back to
// the previous one (or keeps the ID an authorization meanwhile stored).
int SetControllerIdIfAccepted(LinkEngine& port, uint16_t id);

}  // namespace orvanta
