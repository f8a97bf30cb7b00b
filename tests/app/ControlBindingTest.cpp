// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The parts of the main window's logic bind their controls by id once, when they are made.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/CurveEditor.h"
#include "app/DocumentCommands.h"
#include "app/EditModes.h"
#include "app/OverviewPane.h"
#include "app/SelectionMarkers.h"
#include "app/SoundChoices.h"
#include "app/SoundView.h"
#include "scripted/ScriptedPlatform.h"

namespace marivel::testing {
namespace {

// Makes the parts that work on controls, in the order the form makes them.
void makeParts(ControlTable& controls) {
  ScriptedPlatform platform;
  PreviewCycle preview(platform);
  OverviewPane overview(controls);
  SelectionMarkers markers(controls);
  CurveEditor curve(controls, platform, preview, markers, overview);
  LengthChoice length(controls, preview);
  ConversionChoice conversion(controls, preview);
  RecentFiles recent(platform.settings());
  SoundView view(preview, overview, curve);
  DocumentCommands documents(platform, preview, recent, view);
  EditModes modes(controls, preview, documents);
}

TEST(ControlBinding, TheDesignedControlsBindEveryPart) {
  ControlTable controls;
  EXPECT_NO_THROW(makeParts(controls));
}

// A part that names a control the table lacks, as a misspelt id would, fails as it is made,
// not at the first event that reaches the control.
TEST(ControlBinding, AnIdThatNamesNoControlFailsWhenThePartsAreMade) {
  for (const char* id :
       {"Image1",  "ScrollBar1", "Label6",  "Bevel2",  "Image2",  "GroupBox1",    "SBHensyu",
        "Label14", "SpinEdit1",  "UpDown1", "UpDown2", "UpDown3", "SpeedButton1", "SBlong",
        "Label9",  "s1",         "s4",      "bit",     "SB1",     "Label10",      "Panel3",
        "Label1",  "Label2",     "Label3",  "H1",      "H6"}) {
    ControlTable controls;
    controls[id].name += "x";
    try {
      makeParts(controls);
      ADD_FAILURE() << id << " was not bound";
    } catch (const std::out_of_range& error) {
      EXPECT_EQ(error.what(), "no control " + std::string(id));
    }
  }
}

}  // namespace
}  // namespace marivel::testing
