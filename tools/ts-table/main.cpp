// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Writes the translations of a Qt Linguist .ts file as a C++ table for the toolkit-free code:
//   marivel-ts-table INPUT.ts OUTPUT.cpp
// Finished translations only; one translation per source text, sorted by source.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

// The text between <tag ...> and </tag> from position at, its attributes in attributes.
bool element(const std::string& xml, const std::string& tag, std::size_t& at,
             std::string& attributes, std::string& body) {
  const std::size_t open = xml.find("<" + tag, at);
  if (open == std::string::npos) return false;
  const std::size_t openEnd = xml.find('>', open);
  attributes = xml.substr(open + tag.size() + 1, openEnd - open - tag.size() - 1);
  if (!attributes.empty() && attributes.back() == '/') {  // <tag .../>
    body.clear();
    at = openEnd + 1;
    return true;
  }
  const std::size_t close = xml.find("</" + tag + ">", openEnd);
  if (close == std::string::npos) return false;
  body = xml.substr(openEnd + 1, close - openEnd - 1);
  at = close + tag.size() + 3;
  return true;
}

void appendUtf8(std::string& out, unsigned long code) {
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xF0 | (code >> 18));
    out += char(0x80 | ((code >> 12) & 0x3F));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
}

// XML text with its entities and Linguist's <byte value="xd"/> for control characters.
std::string decoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, 13, "<byte value=\"") == 0) {
      const std::size_t end = text.find("\"/>", i);
      const std::string value = text.substr(i + 13, end - i - 13);
      out += char(std::stoul(value.substr(1), nullptr, value[0] == 'x' ? 16 : 10));
      i = end + 3;
    } else if (text[i] == '&') {
      const std::size_t end = text.find(';', i);
      const std::string name = text.substr(i + 1, end - i - 1);
      if (name == "amp")
        out += '&';
      else if (name == "lt")
        out += '<';
      else if (name == "gt")
        out += '>';
      else if (name == "quot")
        out += '"';
      else if (name == "apos")
        out += '\'';
      else if (name[0] == '#')
        appendUtf8(out, std::stoul(name.substr(name[1] == 'x' ? 2 : 1), nullptr,
                                   name[1] == 'x' ? 16 : 10));
      i = end + 1;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// A C++ string literal of the bytes; octal escapes stop after three digits.
std::string literal(const std::string& bytes) {
  std::string out = "\"";
  for (const unsigned char c : bytes) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += char(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", c);
      out += escape;
    }
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: marivel-ts-table INPUT.ts OUTPUT.cpp\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (!in) {
    std::cerr << "marivel-ts-table: cannot read " << argv[1] << '\n';
    return 1;
  }
  const std::string xml = buffer.str();
  std::map<std::string, std::string> table;
  std::size_t at = 0;
  std::string attributes, message;
  while (element(xml, "message", at, attributes, message)) {
    std::size_t inner = 0;
    std::string sourceAttributes, source, translationAttributes, translation;
    if (!element(message, "source", inner, sourceAttributes, source) ||
        !element(message, "translation", inner, translationAttributes, translation))
      continue;
    if (translationAttributes.find("type=") != std::string::npos) continue;  // not finished
    const auto [it, added] = table.emplace(decoded(source), decoded(translation));
    if (!added && it->second != decoded(translation)) {
      std::cerr << "marivel-ts-table: two translations of \"" << it->first << "\"\n";
      return 1;
    }
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << "// Made by marivel-ts-table from " << argv[1] << "; do not edit.\n"
      << "#include \"text/TranslationTable.h\"\n\nnamespace marivel {\n\n"
      << "const Translation EnglishTexts[] = {\n";
  for (const auto& [source, translation] : table)
    out << "    {" << literal(source) << ", " << literal(translation) << "},\n";
  if (table.empty()) out << "    {\"\", \"\"},\n";
  out << "};\nconst std::size_t EnglishTextCount = " << table.size()
      << ";\n\n}  // namespace marivel\n";
  out.close();
  if (!out) {
    std::cerr << "marivel-ts-table: cannot write " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
