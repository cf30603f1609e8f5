#pragma once
// Picture downloads through libcurl, opened on the first one.
#include <memory>

#include "sdk/cloud/picture_fetch.h"

namespace sdk {

std::shared_ptr<PictureFetch> NewCurlPictureFetch();

}  // namespace sdk
