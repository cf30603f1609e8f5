#pragma once
// libcurl, opened on the first download: with its TLS, Kerberos and directory libraries it takes
// several megabytes once loaded, and most runs never download a picture.
#include <curl/curl.h>

namespace sdk {

struct CurlLibrary {
  CURL* (*easyInit)() = nullptr;
  CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easyPerform)(CURL*) = nullptr;
  void (*easyCleanup)(CURL*) = nullptr;
  const char* (*easyStrerror)(CURLcode) = nullptr;

  // The library, set up once for the process; null when it cannot be opened (logged once).
  static const CurlLibrary* Get();
};

}  // namespace sdk
