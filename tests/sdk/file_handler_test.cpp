#include "sdk/device/file_handler.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace sdk {
namespace {

TEST(FileHandlerTest, WritesReadsAndDeletesWholeFiles) {
  TempDir dir;
  engine::LogCapture log;
  const std::string path = dir.Join("picture.png");
  const std::vector<std::uint8_t> first{0x89, 'P', 'N', 'G', 0, 255, 1, 2, 3, 4};
  const std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G', 0, 255};  // shorter: nothing of the first stays

  FileHandler::writeBytes(path, first);
  FileHandler::writeBytes(path, bytes);  // replaces
  EXPECT_TRUE(FileHandler::isExist(path));
  EXPECT_EQ(FileHandler::readBytes(path), bytes);
  EXPECT_EQ(log.Count("mysdk: writeBytes path=" + path), 2u);
  EXPECT_EQ(log.Count("mysdk: readBytes path=" + path), 1u);

  FileHandler::deleteFile(path);
  EXPECT_FALSE(FileHandler::isExist(path));
  EXPECT_NO_THROW(FileHandler::deleteFile(path));
}

TEST(FileHandlerTest, FailuresReachTheCaller) {
  TempDir dir;
  EXPECT_THROW(FileHandler::readBytes(dir.Join("missing.png")), std::runtime_error);
  EXPECT_THROW(FileHandler::writeBytes(dir.Join("no/such/folder/a.png"), std::vector<std::uint8_t>{1}), std::runtime_error);
  EXPECT_FALSE(FileHandler::isExist(dir.Path()));  // a folder is not a file
}

}  // namespace
}  // namespace sdk
