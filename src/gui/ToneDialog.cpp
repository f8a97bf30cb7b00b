// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/ToneDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>
#include <algorithm>

#include "gui/DialogButtons.h"

namespace marivel {

namespace {

// Turns a tone request into a form and the filled form back into a request. The constructor builds
// the fields, gives them their ranges and then the initial values; request() reads the fields as
// they stand. The lists carry each choice's number as item data, so the conversion back depends
// neither on the captions' language nor on their order. Whether the values fit together is not
// judged here.
QComboBox* listOf(QWidget* parent, const char* name,
                  const std::vector<std::pair<QString, int>>& items, int initial) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  for (const auto& [caption, value] : items) list->addItem(caption, value);
  // findData gives -1 for a value the list does not hold, and the first item is then chosen: a
  // rate of 48000 would show as 11025 Hz.
  list->setCurrentIndex(std::max(0, list->findData(initial)));
  return list;
}

// A template because QSpinBox and QDoubleSpinBox each have a setSuffix of their own, which their
// common base lacks.
template <class Box>
Box* numberField(QWidget* parent, const char* name, QString suffix) {
  auto* box = new Box(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setSuffix(suffix);
  return box;
}

}  // namespace

// The fields are added in the order in which they are to be read, and the form's labels carry the
// Alt keys: a label with & in it gives the focus to the field added beside it.
ToneDialog::ToneDialog(const ToneDialogRequest& request, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ToneDialog"));
  setWindowTitle(QString::fromStdString(request.title));
  const ToneRequest& initial = request.initial;
  auto* form = new QFormLayout;

  wave_ = listOf(this, "ToneWave",
                 {{QCoreApplication::translate("ToneDialog", "サイン波"), int(ToneWave::Sine)},
                  {QCoreApplication::translate("ToneDialog", "矩形波"), int(ToneWave::Square)},
                  {QCoreApplication::translate("ToneDialog", "のこぎり波"), int(ToneWave::Saw)},
                  {QCoreApplication::translate("ToneDialog", "三角波"), int(ToneWave::Triangle)},
                  {QCoreApplication::translate("ToneDialog", "雑音"), int(ToneWave::Noise)}},
                 int(initial.wave));
  form->addRow(QCoreApplication::translate("ToneDialog", "波形(&W)"), wave_);
  const QString hz = QStringLiteral(" Hz"), ms = QStringLiteral(" ms");
  startHz_ = numberField<QDoubleSpinBox>(this, "ToneStartHz", hz);
  endHz_ = numberField<QDoubleSpinBox>(this, "ToneEndHz", hz);
  for (QDoubleSpinBox* box : {startHz_, endHz_}) {
    // The box rounds to the decimals it shows: a start of 440.126 Hz comes back from request() as
    // 440.13.
    box->setDecimals(2);
    // The upper bound is that of 44100, the highest rate in the list below, and does not follow
    // the rate chosen.
    box->setRange(ToneLowestHz, toneHighestHz(44100));
  }
  form->addRow(QCoreApplication::translate("ToneDialog", "始めの周波数(&S)"), startHz_);
  form->addRow(QCoreApplication::translate("ToneDialog", "終わりの周波数(&F)"), endHz_);
  glide_ =
      listOf(this, "ToneGlide",
             {{QCoreApplication::translate("ToneDialog", "直線"), int(ToneGlide::Linear)},
              {QCoreApplication::translate("ToneDialog", "指数"), int(ToneGlide::Exponential)}},
             int(initial.glide));
  form->addRow(QCoreApplication::translate("ToneDialog", "変わり方(&G)"), glide_);
  length_ = numberField<QSpinBox>(this, "ToneLength", ms);
  length_->setRange(ToneShortestMilliseconds, ToneLongestMilliseconds);
  form->addRow(QCoreApplication::translate("ToneDialog", "長さ(&L)"), length_);
  attack_ = numberField<QSpinBox>(this, "ToneAttack", ms);
  decay_ = numberField<QSpinBox>(this, "ToneDecay", ms);
  form->addRow(QCoreApplication::translate("ToneDialog", "立ち上がり(&A)"), attack_);
  form->addRow(QCoreApplication::translate("ToneDialog", "減衰(&D)"), decay_);
  rate_ = listOf(this, "ToneRate",
                 {{QStringLiteral("11025 Hz"), 11025},
                  {QStringLiteral("22050 Hz"), 22050},
                  {QStringLiteral("44100 Hz"), 44100}},
                 int(initial.rate));
  form->addRow(QCoreApplication::translate("ToneDialog", "サンプリング周波数(&R)"), rate_);
  bits_ = listOf(this, "ToneBits",
                 {{QCoreApplication::translate("ToneDialog", "8 ビット"), 8},
                  {QCoreApplication::translate("ToneDialog", "16 ビット"), 16}},
                 initial.bits);
  form->addRow(QCoreApplication::translate("ToneDialog", "ビット数(&B)"), bits_);

  // The widest bounds: the logic tells a value out of those of this tone and asks again,
  // rather than the fields cutting one while another is typed.
  for (QSpinBox* box : {attack_, decay_}) box->setRange(0, ToneLongestMilliseconds);
  // Values come after the ranges, since a spin box clamps what it is given to its range at that
  // moment: under the default 0 to 99, a length of 1000 ms would become 99.
  length_->setValue(initial.milliseconds);
  startHz_->setValue(initial.startHz);
  endHz_->setValue(initial.endHz);
  attack_->setValue(initial.attackMilliseconds);
  decay_->setValue(initial.decayMilliseconds);

  form->addRow(okCancelButtons(*this, QCoreApplication::translate("ToneDialog", "作る(&M)")));
  setLayout(form);
  // The focus starts on the wave, the first field of the form.
  wave_->setFocus();
}

// The inverse of the constructor: the numbers kept as item data are cast back to the enums they
// were made from. It reads the fields without regard to how the dialog was closed, so the caller
// has to look at the dialog's result first.
ToneRequest ToneDialog::request() const {
  ToneRequest r;
  r.wave = ToneWave(wave_->currentData().toInt());
  r.startHz = startHz_->value();
  r.endHz = endHz_->value();
  r.glide = ToneGlide(glide_->currentData().toInt());
  r.milliseconds = length_->value();
  r.attackMilliseconds = attack_->value();
  r.decayMilliseconds = decay_->value();
  r.rate = std::uint32_t(rate_->currentData().toInt());
  r.bits = bits_->currentData().toInt();
  return r;
}

}  // namespace marivel
