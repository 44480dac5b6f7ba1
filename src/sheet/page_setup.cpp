#include "sheet/page_setup.h"

namespace vittaram {

PageText::PageText(QString coded)
    : m_coded(std::move(coded))
{
}

PageText PageText::plain(const QString& text)
{
    QString coded = QString(text).replace('&', "&&").replace('\r', '\n');
    // libxlsxwriter takes "&G" and "&[Picture]" for a picture even where the "&" is doubled, and then frees the
    // header twice. Switching bold on and off keeps the characters apart and prints nothing.
    return PageText(coded.replace("&G", "&&B&BG").replace("&[", "&&B&B["));
}

PageText PageText::bold(const QString& text, std::optional<int> fontSize)
{
    const QString coded = plain(text).m_coded;
    if (!fontSize)
        return PageText("&B" + coded);
    const QString size = '&' + QString::number(*fontSize);
    // A digit right after the size would be read as a part of it.
    const bool startsWithDigit = !coded.isEmpty() && coded.front().isDigit();
    return PageText((startsWithDigit ? size + "&B" : "&B" + size) + coded);
}

PageText PageText::pageOfPages()
{
    return PageText("&P of &N");
}

PageText PageText::printDate()
{
    return PageText("Date:&D");
}

} // namespace vittaram
