// The stand-ins' shared state, reset around every test of a program that links them: no server
// running (the next Start is a fresh one on a new port), no fault, logged request or account
// change, only the routes registered at load time, no installed device or host service.
#include "tests/support/SharedState.h"

#include "sim/device/SdkDeviceService.h"
#include "sim/host/HostAppService.h"
#include "sim/servers/Route.h"
#include "sim/servers/Servers.h"

namespace {

void ResetSim() {
    sim::Servers::Stop();
    sim::Servers::ClearFaults();
    sim::Servers::ClearRequests();
    sim::Servers::GetAccount().Reset();
    sim::Servers::SetStaticRoot({});
    sim::RouteTable::ResetForTests();
    sim::SdkDeviceService::ResetForTests();
    sim::HostAppService::ResetForTests();
}

const testsupport::LayerReset simReset(4, ResetSim);

} // namespace
