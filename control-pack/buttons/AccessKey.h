// The caption's access key: the character after its first "&". That "&" alone is left out of
// the text that is measured; "&&" therefore measures as one "&" and makes "&" the key.
#pragma once

#include <QString>
#include <optional>

namespace talvex::pack {

struct CaptionKey {
    QString displayText;
    // Unset when the caption holds no "&" (the earlier access key stays); an empty string when
    // the "&" is the last character (no access key).
    std::optional<QString> accessKey;
};

inline CaptionKey parseCaption(const QString& caption)
{
    const qsizetype amp = caption.indexOf(QLatin1Char('&'));
    if (amp < 0) return {caption, std::nullopt};
    CaptionKey r;
    r.displayText = caption.left(amp) + caption.mid(amp + 1);
    r.accessKey = caption.mid(amp + 1, 1);
    return r;
}

}  // namespace talvex::pack
