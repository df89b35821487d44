// SqlLexer: reads the program's statement and criteria syntax one token at a time, so the
// statement translation and the criteria of Filter, Find and Sort see quoted text, [names] and
// #dates# the same way. Quoted text ends only at its closing quote (a doubled quote stands for
// one), so nothing typed inside it is ever read as syntax.
#pragma once

#include "com/Date.h"

#include <QString>
#include <QStringView>

namespace talvex::data::detail {

enum class TokenKind {
    Space,   // a run of blanks, kept for the translation
    Word,    // a name or keyword: a letter or "_", then letters, digits, "_" or "$"
    Text,    // 'text' or "text"; value holds it without quotes, doubled quotes undone
    Name,    // [name]; value holds what stands between the brackets
    Date,    // #mm/dd/yyyy# or #mm/dd/yyyy hh:mm[:ss]#; date and hasTime hold it
    Number,  // digits with an optional fraction and exponent
    Symbol,  // one mark, or one of the pairs "<>", "<=", ">="
    End,
};

struct Token {
    TokenKind kind = TokenKind::End;
    QStringView source;  // the token as written
    QString value;       // Text and Name: the content; every other kind: the source
    QChar quote;         // Text: the quote that enclosed it
    com::Date date;      // Date
    bool hasTime = false;

    bool isWord(QLatin1String word) const
    {
        return kind == TokenKind::Word && source.compare(word, Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(QLatin1String mark) const { return kind == TokenKind::Symbol && source == mark; }
};

class SqlLexer {
public:
    // Failures raise err::SyntaxError with `failure` (holding %1 for the reason and %2 for the
    // whole text) filled in.
    SqlLexer(const QString& text, QString failure);

    Token next();
    // The next token that is not blank.
    Token nextSignificant();
    qsizetype position() const { return at_; }
    [[noreturn]] void fail(const QString& reason) const;

private:
    QStringView take(qsizetype length);

    const QString& text_;
    QString failure_;
    qsizetype at_ = 0;
};

}  // namespace talvex::data::detail
