/*
 * Builds, replaces, joins, reads and writes the heap array behind a text value. Copies are made by
 * CopyOf, replacements go through Assign, and += and + meet in ConcatenateText, whose finished
 * array the private constructor takes over. All of them keep one rule: the array is never null and
 * ends with a NUL, so c_str() can go straight to strlen or strcmp. The length is counted anew at
 * each call of Length(), which makes it a cost inside loops.
 */
#include "common/addons/CharString.h"

#include <cstring>
#include <iomanip>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>

namespace {

// The length excludes the terminator, which is why one more byte is allocated and set here. The
// source need not end with a NUL, but must hold that many readable bytes.
std::unique_ptr<char[]> CopyOf(const char* text, std::size_t length) {
  auto copy = std::make_unique<char[]>(length + 1);
  std::memcpy(copy.get(), text, length);
  copy[length] = '\0';
  return copy;
}

// A std::string may hold NULs inside; stopping at the first keeps the array's size in step with
// what strlen later finds.
std::size_t LengthBeforeNul(const std::string& text) {
  return std::strlen(text.c_str());
}

}  // namespace

CharString::CharString() : text_(CopyOf("", 0)) {}

CharString::CharString(const char* text) : CharString() {
  if (text) Assign(text, std::strlen(text));
}

CharString::CharString(const std::string& text) : text_(CopyOf(text.c_str(), LengthBeforeNul(text))) {}

CharString::CharString(const std::ostringstream& stream) : CharString(stream.str()) {}

CharString::CharString(const CharString& other) : text_(CopyOf(other.c_str(), other.Length())) {}

// A moved-from string keeps a valid empty text, so the array is never null.
CharString::CharString(CharString&& other) noexcept : text_(std::move(other.text_)) {
  other.text_.reset(new char[1]{'\0'});
}

CharString& CharString::operator=(const CharString& other) {
  // Compares array addresses, not characters. Each string owns its own array, so they are equal
  // only on self-assignment.
  if (text_ != other.text_) Assign(other.c_str(), other.Length());
  return *this;
}

CharString& CharString::operator=(CharString&& other) noexcept {
  // After the swap the source holds this string's former text, so neither side is left null.
  if (this != &other) text_.swap(other.text_);
  return *this;
}

CharString& CharString::operator=(const std::string& text) {
  Assign(text.c_str(), LengthBeforeNul(text));
  return *this;
}

CharString& CharString::operator=(const char* text) {
  if (text) {
    Assign(text, std::strlen(text));
  } else {
    Assign("", 0);
  }
  return *this;
}

// The text may point into this string's own array, as in TrimTrailing, because the copy is
// complete before the old array is released.
void CharString::Assign(const char* text, std::size_t length) {
  text_ = CopyOf(text, length);  // built first, so a failed allocation keeps the old text
}

CharString& CharString::operator+=(const CharString& other) {
  return *this += other.c_str();
}

CharString& CharString::operator+=(const char* text) {
  // The joined text is finished before the old array goes, so appending a string to itself works:
  // "ab" becomes "abab".
  if (text) *this = ConcatenateText(c_str(), text);
  return *this;
}

bool CharString::operator==(const CharString& other) const {
  return *this == other.c_str();
}

bool CharString::operator==(const char* text) const {
  return std::strcmp(c_str(), text) == 0;
}

int CharString::Length() const {
  return static_cast<int>(std::strlen(c_str()));
}

bool CharString::IsBlank() const {
  // Takes the global locale in force at this call, so changing that locale can change the answer.
  const std::locale locale;
  for (const char* p = c_str(); *p; ++p) {
    if (!std::isspace(*p, locale) && !std::isblank(*p, locale)) return false;
  }
  return true;
}

void CharString::TrimTrailing(char c) {
  const int length = Length();
  // Removes one character at most: "a//" trimmed of '/' becomes "a/". The length test keeps the
  // empty text from being indexed at -1.
  if (length > 0 && text_[length - 1] == c) Assign(c_str(), length - 1);
}

std::istream& CharString::ReadLine(std::istream& in, char delimiter) {
  auto buffer = std::make_unique<char[]>(MaxLineLength + 1);
  buffer[0] = '\0';
  // getline counts the terminator in its limit, hence the one added to MaxLineLength. The text is
  // replaced even when the read fails, so callers must test the returned stream.
  in.getline(buffer.get(), MaxLineLength + 1, delimiter);
  std::size_t length = std::strlen(buffer.get());
  if (length > 0 && buffer[length - 1] == '\r') --length;
  Assign(buffer.get(), length);
  return in;
}

std::istream& CharString::ReadToken(std::istream& in) {
  // The width set below bounds the word to 1023 characters plus the NUL; the rest of a longer word
  // stays in the stream for the next read. Zero filling gives the empty text when no word is
  // found.
  char buffer[MaxTokenLength + 1] = {};
  in >> std::setw(MaxTokenLength + 1) >> buffer;
  Assign(buffer, std::strlen(buffer));
  return in;
}

std::ostream& CharString::WriteLine(std::ostream& out, char terminator) const {
  return out << c_str() << terminator;
}

CharString ConcatenateText(const char* left, const char* right) {
  // When both sides are null, the constructor turns the null right side into the empty text.
  if (!left) return CharString(right);
  if (!right) return CharString(left);
  const std::size_t leftLength = std::strlen(left);
  const std::size_t rightLength = std::strlen(right);
  auto joined = std::make_unique<char[]>(leftLength + rightLength + 1);
  std::memcpy(joined.get(), left, leftLength);
  // The extra byte copies the right side's NUL, which ends the joined text: "ab" and "c" fill four
  // bytes, with "c" and its NUL starting at index 2.
  std::memcpy(joined.get() + leftLength, right, rightLength + 1);
  return CharString(std::move(joined));
}

CharString operator+(const CharString& left, const CharString& right) {
  return ConcatenateText(left.c_str(), right.c_str());
}

CharString operator+(const CharString& left, const char* right) {
  return ConcatenateText(left.c_str(), right);
}

CharString operator+(const char* left, const CharString& right) {
  return ConcatenateText(left, right.c_str());
}

std::ostream& operator<<(std::ostream& out, const CharString& text) {
  return out << text.c_str();
}
