#pragma once

// The twelve interfaces through which the fight reaches its services.

#include "fight/framework/services/const_state_service.h"
#include "fight/framework/services/game_config_service.h"
#include "fight/framework/services/game_input_service.h"
#include "fight/framework/services/game_state_service.h"
#include "fight/framework/services/id_service.h"
#include "fight/framework/services/loading_service.h"
#include "fight/framework/services/presentation_services.h"
#include "fight/framework/services/random_service.h"
#include "fight/framework/services/simulator_service.h"
#include "fight/framework/services/view_service.h"
