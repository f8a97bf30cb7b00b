// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "X11WindowFixture.h"
#include "gui/HelpViewer.h"
#include "gui/MainWindow.h"
#include "support/TempDir.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

// Asks the server for the atom of that name and waits for the reply. The 0 lets the server create
// a name it does not know yet. An error is dropped and gives XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
  const auto cookie = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name);
  // xcb hands over replies allocated with malloc, so they are released with free and not delete.
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The title the window manager reads from the window: its _NET_WM_NAME on the server.
std::string serverTitle(QWidget* window) {
  // Null when Qt runs on another platform than X. The texts in brackets match no expected caption,
  // so a failed comparison tells which step gave up.
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return "(not on X)";
  xcb_connection_t* connection = x11->connection();
  // This is Qt's own connection, so the server handles title changes Qt has already sent on it
  // before this request. The length counts 4-byte units: 4096 allows 16384 bytes.
  const auto cookie =
      xcb_get_property(connection, 0, xcb_window_t(window->winId()),
                       atom(connection, "_NET_WM_NAME"), atom(connection, "UTF8_STRING"), 0, 4096);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(connection, cookie, nullptr), &std::free);
  if (!reply) return "(no reply)";
  // The value has no terminating zero, so its length has to be passed along.
  return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                     std::size_t(xcb_get_property_value_length(reply.get())));
}

// Dismisses a modal window without a choice that changes anything.
void dismiss(QWidget* modal) {
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    for (QAbstractButton* button : box->buttons()) {
      const auto role = box->buttonRole(button);
      // A box with a single button gets that button clicked whatever its role, as there is no
      // choice to make. Otherwise the first No or Cancel kind of button is taken, and a box with
      // neither is rejected below.
      if (role == QMessageBox::NoRole || role == QMessageBox::RejectRole ||
          box->buttons().size() == 1)
        return button->click();
    }
  }
  if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
}

// The server's title of the modal window that `open` shows, which is then dismissed.
std::string titleOfModal(const std::function<void()>& open) {
  // Stays as the result when open() returns without a modal window having been seen.
  std::string seen = "(no modal window appeared)";
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    // A window may already be the active modal one before it is visible; the next tick looks
    // again.
    if (modal == nullptr || !modal->isVisible()) return;
    // Stopped first, so that one window is read and dismissed once. A second modal window from the
    // same open() would not be dismissed.
    poll.stop();
    seen = serverTitle(modal);
    dismiss(modal);
  });
  // Has to run before open(), which does not return while its modal window is up; the timer fires
  // from that window's own event loop.
  poll.start();
  open();
  return seen;
}

class WindowTitleTest : public X11WindowFixture {
 protected:
  // A change, so that leaving the document asks first.
  void change() {
    window->form().scroll("SBlong", 20);
    window->form().click("Button7");
    // The form was driven directly and not through the widgets, so the window is brought up to
    // date here.
    window->sync();
  }
};

TEST_F(WindowTitleTest, TheMainWindowShowsTheDocumentCaptionAlone) {
  // dir() ends in a slash, so the name follows it directly. Comparing the whole title catches
  // anything Qt might append, such as the application's name.
  EXPECT_EQ(serverTitle(window.get()), dir.dir() + "NewFile.wav");
  const std::string path = dir.file("take.wav");
  const std::vector<std::uint8_t> samples(100, 128);
  ASSERT_TRUE(writeWaveFile(path, NewSoundFormat, samples.data(), 100).ok);
  window->form().filesDropped({path});
  window->sync();
  EXPECT_EQ(serverTitle(window.get()), "Marivel " + path);
}

TEST_F(WindowTitleTest, DialogsShowTheirCaptionAlone) {
  struct Case {
    const char* caption;
    std::function<void()> open;
  };
  // Those that leave a changed document come last.
  const Case cases[] = {
      {"Marivel", [this] { window->form().filesDropped({dir.file("none.wav")}); }},
      {"ﾊﾞｰｼﾞｮﾝ情報", [this] { window->form().menu("About1"); }},
      {"開く", [this] { window->form().menu("Open1"); }},
      {"確認",
       [this] {
         change();
         window->form().menu("New1");
       }},
      {"警告",
       [this] {
         // The change is made inside the opener, right before the close, so that the close has
         // something to ask about.
         change();
         window->close();
       }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(titleOfModal([&] { c.open(); }), c.caption);
  }
}

TEST_F(WindowTitleTest, TheHelpWindowShowsItsCaptionAlone) {
  // One shared viewer and not a modal window, so titleOfModal does not fit; it is hidden at the
  // end, not destroyed.
  HelpViewer& viewer = HelpViewer::instance();
  viewer.showTopic(0);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
  EXPECT_EQ(serverTitle(&viewer), "Marivel ヘルプ");
  viewer.hide();
}

}  // namespace
}  // namespace marivel::testing
