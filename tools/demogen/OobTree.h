#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// An order of battle being written: item lines in a tree, each item named by its path (the
// 1-based positions from the top joined by "."), written in the order-of-battle file's
// grammar with tab indentation.
class OobTree {
public:
  // A top-level item of the nation (its file name, with "_" for blanks); returns its path.
  std::string AddTop(const std::string& nation, const std::string& line);
  // A child of the organisation at the path; a nation is named only when it differs from
  // the parent's. Returns the child's path.
  std::string AddChild(const std::string& parentPath, const std::string& line, const std::string& nation = "");

  void Write(std::ostream& out) const;

private:
  struct Entry {
    std::string nation;
    std::string line;
    std::vector<Entry> children;
  };

  Entry& Find(const std::string& path);
  static void WriteEntry(std::ostream& out, const Entry& entry, int depth);

  std::vector<Entry> top_;
};
