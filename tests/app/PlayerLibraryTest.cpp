// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The check of the player library's file before the dynamic loader maps it.
#include <gtest/gtest.h>
#include <link.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/PlayerLibrary.h"
#include "support/TempDir.h"

namespace marivel {
namespace {

using testing::TempDir;
using testing::writeFile;

constexpr unsigned char NativeOrder =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

// A small ELF file of this system: its header, one program header, and a loadable segment
// that spans the whole file (which loadBytes may claim to be longer).
std::vector<std::uint8_t> elfFile(std::uint64_t loadBytes = 0) {
  constexpr std::size_t size = sizeof(ElfW(Ehdr)) + sizeof(ElfW(Phdr)) + 64;
  ElfW(Ehdr) header{};
  std::memcpy(header.e_ident, ELFMAG, SELFMAG);
  header.e_ident[EI_CLASS] = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
  header.e_ident[EI_DATA] = NativeOrder;
  header.e_ident[EI_VERSION] = EV_CURRENT;
  header.e_type = ET_DYN;
  header.e_phoff = sizeof header;
  header.e_phentsize = sizeof(ElfW(Phdr));
  header.e_phnum = 1;
  ElfW(Phdr) segment{};
  segment.p_type = PT_LOAD;
  segment.p_offset = 0;
  segment.p_filesz = loadBytes != 0 ? loadBytes : size;
  std::vector<std::uint8_t> bytes(size);
  std::memcpy(bytes.data(), &header, sizeof header);
  std::memcpy(bytes.data() + sizeof header, &segment, sizeof segment);
  return bytes;
}

std::vector<std::uint8_t> firstBytes(std::vector<std::uint8_t> bytes, std::size_t count) {
  bytes.resize(count);
  return bytes;
}

TEST(PlayerLibrary, TheFileIsCheckedBeforeTheLoaderMapsIt) {
  TempDir dir;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    PlayerLibraryProblem problem;
  };
  const std::size_t headers = sizeof(ElfW(Ehdr)) + sizeof(ElfW(Phdr));
  const Case cases[] = {
      {"whole", elfFile(), PlayerLibraryProblem::None},
      {"segment beyond the end", elfFile(headers + 65), PlayerLibraryProblem::Truncated},
      {"cut in the segment", firstBytes(elfFile(), headers + 10), PlayerLibraryProblem::Truncated},
      {"cut in the program headers", firstBytes(elfFile(), headers - 8),
       PlayerLibraryProblem::Truncated},
      {"cut in the header", firstBytes(elfFile(), 20), PlayerLibraryProblem::Truncated},
      {"text", {'h', 'e', 'l', 'l', 'o', '\n'}, PlayerLibraryProblem::NotLibrary},
      {"empty", {}, PlayerLibraryProblem::NotLibrary},
  };
  for (const Case& c : cases) {
    const std::string path = dir.file(c.name);
    writeFile(path, c.bytes);
    EXPECT_EQ(checkLibraryFile(path), c.problem) << c.name;
  }
  std::vector<std::uint8_t> otherOrder = elfFile();
  otherOrder[EI_DATA] = NativeOrder == ELFDATA2LSB ? ELFDATA2MSB : ELFDATA2LSB;
  writeFile(dir.file("other byte order"), otherOrder);
  EXPECT_EQ(checkLibraryFile(dir.file("other byte order")), PlayerLibraryProblem::NotLibrary);

  EXPECT_EQ(checkLibraryFile(dir.file("absent.so")), PlayerLibraryProblem::Missing);
  EXPECT_EQ(checkLibraryFile(dir.file("absent/lib.so")), PlayerLibraryProblem::Missing);
  EXPECT_EQ(checkLibraryFile(dir.dir()), PlayerLibraryProblem::NotRegularFile);
  // A FIFO is answered at once, without waiting for a writer.
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  EXPECT_EQ(checkLibraryFile(dir.file("fifo")), PlayerLibraryProblem::NotRegularFile);
  // A real one: this test program.
  EXPECT_EQ(checkLibraryFile(std::filesystem::read_symlink("/proc/self/exe").string()),
            PlayerLibraryProblem::None);
}

}  // namespace
}  // namespace marivel
