#pragma once

// Every kind of buff, for the code that makes or queries them all.

#include "fight/combat/buffs/armor_buffs.h"
#include "fight/combat/buffs/attribute_buffs.h"
#include "fight/combat/buffs/cast_buffs.h"
#include "fight/combat/buffs/control_buffs.h"
#include "fight/combat/buffs/counter_buffs.h"
#include "fight/combat/buffs/damage_buffs.h"
#include "fight/combat/buffs/dot_buffs.h"
