/*
 * Tests the permission bits as well as access, because access alone lets root write a file without
 * write bits.
 */
#include "common/xmfc/FileAccess.h"

#include <sys/stat.h>
#include <unistd.h>

bool IsReadOnly(const std::string& path) {
  struct stat attributes {};
  if (::stat(path.c_str(), &attributes) != 0) return true;
  const bool anyWriteBit = (attributes.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  return !anyWriteBit || ::access(path.c_str(), W_OK) != 0;
}
