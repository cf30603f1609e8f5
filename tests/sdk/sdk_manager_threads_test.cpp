// Picture downloads over the desktop's back end (libcurl).
#include "tests/sdk/picture_downloads_cases.h"
