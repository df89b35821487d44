// The tables of texts: which cells each language writes, in the order the windows write them.
#include "windows/LanguageTexts.h"

#include "testsupport/TestHelpers.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace folhara;

namespace {

// "control.member=text" for every cell a language writes, in table order.
QStringList writes(std::span<const TextRow> rows, int lingua)
{
    QStringList out;
    // A row is listed only when textFor gives it a text for this language. The member is not part
    // of the entry, so two rows of one control read alike, as the two lbl_Msg entries below do.
    for (const TextRow& row : rows)
        if (auto text = textFor(row, lingua)) out << QString::fromUtf16(row.control) + QLatin1Char('=') + *text;
    return out;
}

}  // namespace

TEST(LanguageTexts, PreviewWritesOnlyTheCellsOfItsLanguage)
{
    // Portuguese writes a single cell. Its control name is empty, which gives an entry that begins
    // with "=", so it is a cell of the window itself.
    EXPECT_EQ(writes(previewTexts(), linguaPortugues), QStringList({QStringLiteral("=Arquivos de Relatório")}));
    EXPECT_EQ(writes(previewTexts(), linguaEspanhol),
              QStringList({QStringLiteral("=Archivos de informe"), QStringLiteral("cmd_Salvar=Salvar en Archivo"),
                           QStringLiteral("lbl_Impressora=Impresora:")}));
    const QStringList english = writes(previewTexts(), linguaIngles);
    // English writes every cell in the table, thirteen in all, where Spanish writes three.
    EXPECT_EQ(english.size(), 13);
    EXPECT_EQ(english.first(), QStringLiteral("=Report Files"));
    EXPECT_TRUE(english.contains(QStringLiteral("cmb_Zoom=Fit")));
    // The tooltips in the order the window writes them: previous, next, last, first, print,
    // cancel, save; then the zoom entry, then the captions.
    EXPECT_EQ(english.mid(1, 8),
              QStringList({QStringLiteral("cmd_Volta=Previous Page"), QStringLiteral("cmd_Continua=Next Page"),
                           QStringLiteral("cmd_Ultima=Last Page"), QStringLiteral("cmd_Primeira=First Page"),
                           QStringLiteral("cmd_Imprimir=Print"), QStringLiteral("cmd_Cancela=Cancel"),
                           QStringLiteral("cmd_Salvar=Save to File"), QStringLiteral("cmb_Zoom=Fit")}));
    const QStringList french = writes(previewTexts(), linguaFrances);
    EXPECT_TRUE(french.contains(QStringLiteral("lbl_Ate=à")));
    EXPECT_TRUE(french.contains(QStringLiteral("cmd_Volta=Página Antérieure")));
    EXPECT_FALSE(french.contains(QStringLiteral("cmb_Zoom=Fit")));
    // Language numbers past the table's languages, or below zero, write nothing at all rather than
    // failing.
    EXPECT_TRUE(writes(previewTexts(), 7).isEmpty());
    EXPECT_TRUE(writes(previewTexts(), -1).isEmpty());
}

TEST(LanguageTexts, PrintProgressPageWordsEndWithOneSpace)
{
    // Portuguese writes none of the print-progress cells.
    EXPECT_TRUE(writes(printProgressTexts(), linguaPortugues).isEmpty());
    EXPECT_EQ(writes(printProgressTexts(), linguaEspanhol),
              QStringList({QStringLiteral("cmd_Cancela=Cancela la Impresión"),
                           QStringLiteral("lbl_Msg=A Imprimir... Aguarde."),
                           QStringLiteral("lbl_Msg=A Imprimir... Página ")}));
    // Every language from 1 up to kLinguas is checked, and language 0 is left out. Each Tag row's
    // text is dereferenced without a check, so the test takes it that every such row has a text
    // for each of these languages.
    for (int lingua = 1; lingua < kLinguas; ++lingua)
        for (const TextRow& row : printProgressTexts())
            if (row.member == TextMember::Tag) {
                const QString word = *textFor(row, lingua);
                EXPECT_TRUE(word.endsWith(u' ') && !word.endsWith(QStringLiteral("  "))) << word.toStdString();
            }
}
