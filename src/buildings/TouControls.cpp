/*
 * Builds the control table for TouControlTag from the header's list.
 */
#include "buildings/TouControls.h"

TAVRO_RECORD_CONTROL_TABLE(TouControlTag, TAVRO_TOU_CONTROLS)
