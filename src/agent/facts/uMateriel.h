#pragma once
// Hardware facts read from the system-information pack: one function per census step.
//
// Every step raises its failure; the run driver guards it under the error key named beside it and
// goes on with the next step. Items a step had already set when it failed keep their values.
// CollectFamilySpecific is the exception: it guards its four sub-steps itself.
//
// Which step refreshes which part of the pack, and which steps read it afterwards, is declared in
// the step table (agent/run/CensusSteps.cpp). A step that reads data whose refresh failed reads
// whatever the pack then holds.
#include "agent/run/CensusContext.h"

namespace varnolt::agent {

void CollectMacAddresses(CensusContext& ctx);      // "ErrMAC"
void CollectFamilySpecific(CensusContext& ctx);    // "ErrOSSpe", with "ErrCpuSpeed", "ErrBios",
                                                   // "ErrNetCards", "ErrModems" inside
void CollectMonitors(CensusContext& ctx);          // "ErrMoni"
void CollectSoundCard(CensusContext& ctx);         // "ErrSon"
void CollectVideoCard(CensusContext& ctx);         // "ErrVideo"
void CollectVideoMemory(CensusContext& ctx);       // "ErrVidRam": video memory and screen resolution
void CollectMainboard(CensusContext& ctx);         // "ErrMother"
void CollectMainboardSerial(CensusContext& ctx);   // "ErrSerial"
void CollectModel(CensusContext& ctx);             // "ErrModel"
void CollectModelSerial(CensusContext& ctx);       // "ErrModelSerial"
void CollectIPAddresses(CensusContext& ctx);       // "ErrIP"
void CollectGateways(CensusContext& ctx);          // "ErrGate"
void CollectUserName(CensusContext& ctx);          // "ErrUser"
void CollectMice(CensusContext& ctx);              // "ErrSouris"
void CollectKeyboards(CensusContext& ctx);         // "ErrClaviers"
void CollectRamSlots(CensusContext& ctx);          // "ErrSlot"

} // namespace varnolt::agent
