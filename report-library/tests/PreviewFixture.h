// The preview window prepared as a run prepares it: an A4 sheet of 794 x 1123 pixels with
// unprintable bands of 300 twips, five finished pages (page k holds one line 300 twips lower
// than page k - 1), shown, page 1 on screen. Clicks go to the real toolbar controls.
#pragma once

#include "StoreHelpers.h"
#include "store/FlxFile.h"
#include "windows/OutputWindows.h"
#include "windows/frm_Visualizar.h"

#include "FormsTesting.h"
#include "forms/Form.h"
#include "forms/Forms.h"

#include <QTest>
#include <gtest/gtest.h>

namespace folhara::test {

struct PreviewFixture : ::testing::Test {
    FlxFile store;
    void SetUp() override
    {
        for (int k = 1; k <= 5; ++k) {
            store.InsertLine(lineItem(600, 600 + k * 300, 2100, 600 + k * 300));
            store.NewPage(k + 1);
        }
    }
    void TearDown() override { OutputWindows::library().unloadPreview(); }
    PreviewCore& prepare()
    {
        PreviewWindow& w = OutputWindows::library().preview();
        w.setTitulo(QStringLiteral("Cheques"));
        w.sizePageToSheet(794 * 15, 1123 * 15);
        w.PrepareRun(300, 300, 300, 300, 0, 0, 1);
        w.SetPageStore(&store);
        w.Show();
        w.UpdatePageDisplay();
        return dynamic_cast<PreviewCore&>(w);
    }
    frm_Visualizar& form() { return talvex::forms::Forms::get<frm_Visualizar>(); }
    void click(const char16_t* name)
    {
        QTest::mouseClick(form().control(QStringView(name)).widget(), Qt::LeftButton);
        talvex::forms::testing::settle();
    }
};

}  // namespace folhara::test
