/*
 * Returns the version compiled into the library, whatever header the host used.
 */
#include "apps/library/tandemere.h"

const char* tandemere_version(void) { return TANDEMERE_VERSION_STRING; }
