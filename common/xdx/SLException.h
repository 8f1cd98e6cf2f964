#pragma once

#include <exception>
#include <string>
#include <utility>

// A failure of the sound manager: the text to log and the message number to log it under.
class SLException : public std::exception {
public:
  SLException(std::string message, int logId) : message_(std::move(message)), logId_(logId) {}
  const char* what() const noexcept override { return message_.c_str(); }
  int LogId() const { return logId_; }

private:
  std::string message_;
  int logId_;
};

class SLFileCantReadException : public SLException {
public:
  explicit SLFileCantReadException(const std::string& fileName);
};

class SLFileNotFoundException : public SLException {
public:
  explicit SLFileNotFoundException(const std::string& fileName);
};

class SLNoAudioException : public SLException {
public:
  SLNoAudioException();
};

class SLNoDriverException : public SLException {
public:
  SLNoDriverException();
};

class SLNoWindowException : public SLException {
public:
  SLNoWindowException();
};

class SLOutOfMemoryException : public SLException {
public:
  SLOutOfMemoryException();
};

class SLThreadException : public SLException {
public:
  SLThreadException();
};

class SLUnknownException : public SLException {
public:
  SLUnknownException();
};

// A bus number the manager was not built with.
class SLBusRangeException : public SLException {
public:
  SLBusRangeException(int bus, int busCount);
};
