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

// Lets the transfer (and its redirects) speak http and https only. The library found at run time
// may be older than the headers: the named option is tried first, the bit mask after it. False
// when neither takes: the transfer must not run.
bool RestrictToWeb(const CurlLibrary& lib, CURL* curl);

}  // namespace sdk
