// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <filesystem>

#include "support/FormFixture.h"
#include "wavefile/WaveWriter.h"

// The document commands driven as the user does: the fixture and its helpers.
namespace marivel::testing {

using Kind = PlatformEvent::Kind;
using Answer = MessageAnswer;
using Bytes = std::vector<std::uint8_t>;

inline constexpr WaveFormat Mono16{1, 1, 22050, 44100, 2, 16, 0};

inline Bytes pattern(std::size_t n) {
  Bytes out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = std::uint8_t(i * 7 + 3);
  return out;
}

inline std::string question(const std::string& path) {
  return path + "\r\rこのファイルは保存されていません。\r保存しますか？";
}

inline std::string warning(const std::string& path) {
  return path + "\r\rまだ保存されていません。\rこのまま終了しますか？";
}

class DocumentTest : public FormFixture {
 protected:
  // A 16-bit file unlike the new sound, so that an opened document shows in the format.
  std::string writeSound(const std::string& name, std::size_t bytes = 2000) {
    const Bytes samples = pattern(bytes);
    writeFile(dir.file(name), encodeWave(Mono16, samples.data(), std::uint32_t(bytes)));
    return dir.file(name);
  }
  std::string writeJunk(const std::string& name) {
    writeFile(dir.file(name), Bytes{'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e', '!', '!'});
    return dir.file(name);
  }
  // An opened file with an Apply on it: changed, and unlike a new document.
  std::string openChangedDocument() {
    const std::string path = writeSound("a.wav");
    form->filesDropped({path});
    form->click("Button7");
    EXPECT_FALSE(form->document().saved());
    platform->clearEvents();
    return path;
  }
  void expectDocument(const std::string& caption, const WaveFormat& format, bool saved) {
    EXPECT_EQ(form->documents().caption(), caption);
    EXPECT_EQ(current().format(), format);
    EXPECT_EQ(form->document().saved(), saved);
  }
  std::vector<Kind> kinds() const {
    std::vector<Kind> out;
    for (const PlatformEvent& e : platform->events())
      if (e.kind != Kind::Stop) out.push_back(e.kind);
    return out;
  }
  void expectQuestion(std::size_t index, const std::string& path) {
    const auto messages = platform->eventsOf(Kind::Message);
    ASSERT_GT(messages.size(), index);
    const MessageRequest& m = messages[index].message;
    EXPECT_EQ(m.caption, "確認");
    EXPECT_EQ(m.text, question(path));
    EXPECT_EQ(m.buttons, (std::vector<Answer>{Answer::Yes, Answer::No, Answer::Cancel}));
    EXPECT_EQ(m.icon, MessageIcon::Question);
  }
  std::string newDocumentPath() const { return dir.file("NewFile.wav"); }
};

}  // namespace marivel::testing
