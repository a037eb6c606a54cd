#include "brokers/AgentControls.h"

TAVRO_RECORD_CONTROL_TABLE(AgentControlTag, TAVRO_AGENT_CONTROLS)
