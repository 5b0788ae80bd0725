// What the support bundle says when the controller's part is missing: a
// controller that does not answer, and a port that has gone (the adapter
// pulled after the port was opened), each in its own words, as the window
// and the command line show them.
#include "support/support_gathering.h"

#include <gtest/gtest.h>

#include "session/controller_session.h"
#include "sim/controller.h"
#include "sim/pty_host.h"

using namespace orvanta;

namespace {

TEST(SupportGathering, SaysWhetherThePortIsGoneOrTheControllerSilent) {
  const struct {
    const char* name;
    bool portGone;
    const char* said;
    const char* notSaid;
  } cases[] = {
      {"silent controller", false, "не отвечает", "не найден или занят"},
      {"port gone", true, "не найден или занят", "не отвечает"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::PtyHost host(sim::Options{});
    ASSERT_TRUE(host.Start());
    ControllerSession session;
    ASSERT_TRUE(session.Open(host.DevicePath()));
    if (c.portGone)
      host.Stop();  // its device path now leads nowhere
    else
      host.Modify([](sim::Controller& controller) { controller.SetFaults(0, 1, 0, false); });
    std::vector<std::string> notes;
    EXPECT_FALSE(GatherControllerFacts(session, {}, &notes));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find(c.said), std::string::npos) << notes[0];
    EXPECT_EQ(notes[0].find(c.notSaid), std::string::npos) << notes[0];
    EXPECT_NE(notes[0].find(host.DevicePath()), std::string::npos) << notes[0];
  }
}

}  // namespace
