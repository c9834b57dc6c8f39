#include "agent/run/CensusSteps.h"

#include "agent/facts/OsFacts.h"
#include "agent/facts/netint.h"
#include "agent/facts/uMateriel.h"
#include "agent/software/uLogiciels.h"

namespace varnolt::agent {

CensusProgram AgentCensusProgram() {
    return {
        {"ErrMAC", CollectMacAddresses},
        {
            {"ErrOS", CollectOsName},
            {"ErrOSInfo", CollectOsDetails},
            {"ErrCpu", CollectCpuDescription},
            {"ErrDrives", CollectDrives},
            {"ErrPhysicalDrives", CollectPhysicalDrives},
            {"ErrOSSpe", CollectFamilySpecific},
            {"ErrMoni", CollectMonitors},
            {"ErrSon", CollectSoundCard},
            {"ErrVideo", CollectVideoCard},
            {"ErrVidRam", CollectVideoMemory},
            {"ErrMother", CollectMainboard},
            {"ErrSerial", CollectMainboardSerial},
            {"ErrModel", CollectModel},
            {"ErrModelSerial", CollectModelSerial},
            {"ErrIP", CollectIPAddresses},
            {"ErrGate", CollectGateways},
            {"ErrUser", CollectUserName},
            {"ErrSouris", CollectMice},
            {"ErrClaviers", CollectKeyboards},
            {"ErrShares", CollectShares},
            {"ErrRam", CollectRamSize},
            {"ErrPrinter", CollectPrinters},
            {"ErrSlot", CollectRamSlots},
            {"ErrLogi", CollectSoftware},
        },
    };
}

} // namespace varnolt::agent
