#pragma once
// The real services of the switch that deal with Steam: its process (by name),
// its values below HKEY_CURRENT_USER, the settling pause and the start.
#include "switching/switch_sequence.h"

// Sets the process, pause, registry and start members of `services`.
void UseSteamServices(SwitchServices& services);
