#include "controller/access_operations.h"

#include "link/commands.h"

namespace orvanta {

namespace {
constexpr int kTimeout = 500;
}

int SetAccessPasswordIfAccepted(LinkEngine& port, const std::string& password) {
  auto hold = port.Lock();
  MakeKey(password, port.Link()->request.newKey);
  const int r = port.Transact(kTimeout, CodeMask(kCodeSetKey), true, true);
  if (r > 0) port.SetPassword(password);
  return r;
}

int SetControllerIdIfAccepted(LinkEngine& port, uint16_t id) {
  auto hold = port.Lock();
  const int previous = port.DeviceId();
  port.Link()->request.newId = id;
  port.SetDeviceId(id);
  const int r = port.Transact(kTimeout, CodeMask(kCodeSetId), true, true);
  // An authorization during the request stores the ID the controller has
  // now; an accepted request makes it the new one.
  if (r > 0) port.SetDeviceId(id);
  else if (port.DeviceId() == id) port.SetDeviceId(previous);
  return r;
}

}  // namespace orvanta
