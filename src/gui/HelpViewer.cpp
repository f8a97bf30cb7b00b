// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/HelpViewer.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/HelpFile.h"
#include "gui/ProgramIcon.h"

namespace marivel {

namespace {

QToolButton* toolButton(const QString& caption, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(caption);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

}  // namespace

HelpViewer& HelpViewer::instance() {
  static QPointer<HelpViewer> viewer;
  if (viewer.isNull()) {
    viewer = new HelpViewer;
    // Deleted while the application still exists: exec() runs deferred deletes on its way out.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, viewer.data(), &QObject::deleteLater);
  }
  return *viewer;
}

HelpViewer::HelpViewer()
    : browser_(new QTextBrowser(this)),
      back_(toolButton(QCoreApplication::translate("HelpViewer", "戻る"), this)),
      forward_(toolButton(QCoreApplication::translate("HelpViewer", "進む"), this)),
      contents_(toolButton(QCoreApplication::translate("HelpViewer", "目次"), this)) {
  setObjectName(QStringLiteral("HelpViewer"));
  setWindowTitle(QCoreApplication::translate("HelpViewer", "Marivel ヘルプ"));
  setWindowIcon(programIcon());
  setAttribute(Qt::WA_QuitOnClose, false);
  browser_->setObjectName(QStringLiteral("HelpBrowser"));
  browser_->setOpenExternalLinks(true);
  back_->setObjectName(QStringLiteral("HelpBack"));
  forward_->setObjectName(QStringLiteral("HelpForward"));
  contents_->setObjectName(QStringLiteral("HelpContents"));
  back_->setEnabled(false);
  forward_->setEnabled(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back_);
  buttons->addWidget(forward_);
  buttons->addWidget(contents_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);

  connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(contents_, &QToolButton::clicked, this, [this] { showTopic(0); });
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
  // Closed as the desktop's other viewers are.
  for (const QKeySequence& keys :
       {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
    connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
  // As designed, but never larger than the free part of the screen (a scaled window on a
  // small screen would be), with room left for the window manager's frame.
  const QSize free = screen()->availableGeometry().size();
  resize(QSize(680, 640).boundedTo(free * 0.9));
}

void HelpViewer::showTopic(int topic) {
  QUrl url = QUrl::fromLocalFile(QFile::decodeName(helpFilePath().c_str()));
  // The contents stand at the top; a URL without an anchor scrolls there.
  if (topic != 0) url.setFragment(QStringLiteral("topic-%1").arg(topic));
  browser_->setSource(url);
  show();
  raise();
  activateWindow();
}

}  // namespace marivel
