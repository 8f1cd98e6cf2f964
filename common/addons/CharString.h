#pragma once

#include <iosfwd>
#include <memory>
#include <string>

// The program's owning 8-bit text value: one exact-size heap array holding the
// characters and a terminating NUL. There is no spare capacity and no stored
// length; every change allocates the new text and releases the old one.
// Characters are Windows-1252 bytes; nothing here knows case or encoding.
class CharString {
public:
  CharString();
  CharString(const char* text);  // null gives the empty text
  CharString(const std::string& text);  // the characters before the first NUL
  explicit CharString(const std::ostringstream& stream);
  CharString(const CharString& other);
  CharString(CharString&& other) noexcept;
  ~CharString() = default;

  CharString& operator=(const CharString& other);
  CharString& operator=(CharString&& other) noexcept;
  CharString& operator=(const std::string& text);
  CharString& operator=(const char* text);

  CharString& operator+=(const CharString& other);
  CharString& operator+=(const char* text);  // null leaves the text unchanged

  bool operator==(const CharString& other) const;
  bool operator==(const char* text) const;  // text must not be null

  int Length() const;
  const char* c_str() const { return text_.get(); }
  std::string str() const { return text_.get(); }

  // True when every character is white space in the global locale; the empty text is blank.
  bool IsBlank() const;

  // Removes the last character when it equals c.
  void TrimTrailing(char c);

  // Reads up to the delimiter (consumed, not stored), at most MaxLineLength characters,
  // and drops one trailing carriage return. A longer line fails the stream.
  std::istream& ReadLine(std::istream& in, char delimiter);

  // Reads one white-space-delimited word of at most MaxTokenLength characters.
  std::istream& ReadToken(std::istream& in);

  // Writes the text followed by the terminator.
  std::ostream& WriteLine(std::ostream& out, char terminator) const;

  static constexpr int MaxLineLength = 10239;
  static constexpr int MaxTokenLength = 1023;

private:
  explicit CharString(std::unique_ptr<char[]> text) : text_(std::move(text)) {}
  void Assign(const char* text, std::size_t length);

  friend CharString ConcatenateText(const char* left, const char* right);

  std::unique_ptr<char[]> text_;
};

// Joins two NUL-terminated texts into a new string; a null side counts as empty.
CharString ConcatenateText(const char* left, const char* right);

CharString operator+(const CharString& left, const CharString& right);
CharString operator+(const CharString& left, const char* right);
CharString operator+(const char* left, const CharString& right);

std::ostream& operator<<(std::ostream& out, const CharString& text);
