/*
 * Converts between byte strings and wxString, with one fixed Windows-1252 converter for engine
 * texts and the toolkit's file name conversion for paths.
 */
#include "common/xmfc/WxText.h"

#include <wx/strconv.h>

namespace {

wxCSConv& Ansi() {
  static wxCSConv conversion(wxFONTENCODING_CP1252);
  return conversion;
}

}  // namespace

wxString FromAnsi(const std::string& text) {
  return wxString(text.c_str(), Ansi());
}

wxString FromAnsiLines(const std::string& text) {
  wxString shown = FromAnsi(text);
  shown.Replace("\r\n", "\n");
  return shown;
}

std::string ToAnsi(const wxString& text) {
  const wxCharBuffer bytes = text.mb_str(Ansi());
  // The buffer may hold a null pointer, from which a std::string must not be built; that case
  // gives an empty text.
  return bytes.data() ? std::string(bytes.data()) : std::string();
}

wxString FromFilePath(const std::string& path) {
  return wxString(path.c_str(), *wxConvFileName);
}

std::string ToFilePath(const wxString& path) {
  const wxCharBuffer bytes = path.fn_str();
  return bytes.data() ? std::string(bytes.data()) : std::string();
}
