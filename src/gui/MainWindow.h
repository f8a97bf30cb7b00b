// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/MainForm.h"

class QAction;
class QMenu;
class QMessageBox;

namespace marivel {

class ControlWidgets;
class DetailWindow;
class QtPlatform;
class StatusPanel;

// The main window: shows the state of MainForm and forwards the user's actions to it.
class MainWindow final : public QMainWindow {
 public:
  // Creates the window and starts the logic (the new sound and the command-line open).
  explicit MainWindow(std::vector<std::string> arguments);
  ~MainWindow() override;

  MainForm& form() { return *form_; }
  QtPlatform& platform() { return *platform_; }
  // The widget of a control, or nullptr.
  QWidget* control(const std::string& name) const;
  QAction* menuAction(const std::string& name) const;
  QWidget* clientArea() const;
  StatusPanel* statusPanel() const { return status_; }
  DetailWindow* detailWindow() const { return detail_; }
  // Shows the logic's state in every widget.
  void sync();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void buildMenu();
  void keepOnScreen();
  // Runs work; memory that runs out in it ends the work and is said (false), the window goes
  // on.
  template <class Work>
  bool withinMemory(Work&& work);
  // Runs a user action on the logic, then shows the new state.
  template <class Action>
  void act(Action&& action);
  // Tells the user that an action ended for want of memory, with as little memory as can be.
  void memoryRanShort();
  void makeLowMemoryBox();
  void focusMoved(QWidget* now);
  // The focus back from the menu bar to the control that had it.
  void leaveMenuBar();
  // The client area keeps its size; the window is that plus the menu and the status bar.
  void fitToClientArea();
  // Play on change: a new change starts the wait for the inputs to rest anew.
  void waitForChangesToSettle();

  std::unique_ptr<QtPlatform> platform_;
  std::unique_ptr<MainForm> form_;
  std::unique_ptr<ControlWidgets> widgets_;
  std::map<std::string, QAction*> actions_;
  StatusPanel* status_ = nullptr;
  // Made right after the first paint.
  QMessageBox* lowMemoryBox_ = nullptr;
  bool lowMemoryBoxAsked_ = false;
  DetailWindow* detail_ = nullptr;
  // Follows playback by the sink's processed time, for the cursor and the status bar.
  QTimer playbackTimer_;
  QTimer settleTimer_;
  std::uint64_t changesSeen_ = 0;
  int acting_ = 0;  // actions running, more than one inside a modal dialog's own loop
  bool closing_ = false;
  bool framePlaced_ = false;
};

}  // namespace marivel
