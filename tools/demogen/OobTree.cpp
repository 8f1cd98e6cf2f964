/*
 * Builds a tree of text lines whose items callers name by paths instead of pointers, since adding
 * a sibling can move the stored entries, and writes it out depth first.
 */
#include "tools/demogen/OobTree.h"

#include <ostream>
#include <sstream>

std::string OobTree::AddTop(const std::string& nation, const std::string& line) {
  top_.push_back({nation, line, {}});
  return std::to_string(top_.size());
}

std::string OobTree::AddChild(const std::string& parentPath, const std::string& line, const std::string& nation) {
  Entry& parent = Find(parentPath);
  parent.children.push_back({nation, line, {}});
  return parentPath + '.' + std::to_string(parent.children.size());
}

// Walks down one position at a time: "2.1" is the first child of the second top item. The path
// needs at least one position, and a number past the end makes at() throw.
OobTree::Entry& OobTree::Find(const std::string& path) {
  std::istringstream positions(path);
  std::vector<Entry>* level = &top_;
  Entry* entry = nullptr;
  for (std::string position; std::getline(positions, position, '.');) {
    entry = &level->at(std::stoul(position) - 1);
    level = &entry->children;
  }
  return *entry;
}

void OobTree::WriteEntry(std::ostream& out, const Entry& entry, int depth) {
  const std::string indent(depth, '\t');
  out << indent << (entry.nation.empty() ? "" : entry.nation + ' ') << entry.line << '\n';
  if (entry.children.empty()) return;
  out << indent << "\tBegin\n";
  for (const Entry& child : entry.children) WriteEntry(out, child, depth + 1);
  out << indent << "\tEnd\n";
}

void OobTree::Write(std::ostream& out) const {
  out << "3\n";
  for (const Entry& entry : top_) WriteEntry(out, entry, 0);
}
