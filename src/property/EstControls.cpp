/*
 * Instantiates EstControlTag's control table from the full list, form controls first.
 */
#include "property/EstControls.h"

TAVRO_RECORD_CONTROL_TABLE(EstControlTag, TAVRO_EST_CONTROLS)
