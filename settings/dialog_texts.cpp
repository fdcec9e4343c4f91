// The settings dialog's texts in Japanese and in English.
#include "dialog_texts.h"

namespace {
// The picker's filter: a name and its patterns separated by an embedded NUL, with the literal's
// own NUL ending the list with two.
constexpr wchar_t kJapaneseFilter[] = L"BGMﾌｧｲﾙ (MP3 WAV)\0*.MP3;*.WAV\0";
constexpr wchar_t kEnglishFilter[] = L"BGM files (MP3 WAV)\0*.MP3;*.WAV\0";

// The fields are in DialogTexts order: four labels, the button layout, the picker title and the
// filter. Each layout section is a "[name]" line followed by its properties, which
// storedPropertiesOf reads.
constexpr DialogTexts kJapanese = {
    L"無し", L"音楽CD", L"MP3、WAV", L"曲目をﾘﾋﾟｰﾄ",
    "[Cmd_Etc]\r\nCaption=その他の作品\r\nFont=ＭＳ Ｐゴシック,9.75,400,0,0,0,128\r\n"
    "[Cmd_Set]\r\nCaption=設定\r\nFont=ＭＳ Ｐゴシック,9.75,400,0,0,0,128\r\n"
    "[Cmd_Can]\r\nCaption=ｷｬﾝｾﾙ\r\nFont=ＭＳ Ｐゴシック,9.75,400,0,0,0,128\r\n"
    "[Cmd_BGM]\r\nCaption=...\r\nFont=ＭＳ Ｐゴシック,9.75,400,0,0,0,128\r\n",
    L"ﾌｧｲﾙを開く", kJapaneseFilter,
};

// The English layout keeps the Japanese font name, so the buttons use the same face in both
// languages.
constexpr DialogTexts kEnglish = {
    L"None", L"CD", L"MP3, WAV", L"Repeat track",  // "Music CD" runs into the track box
    "[Cmd_Etc]\r\nCaption=Other works\r\nFont=ＭＳ Ｐゴシック,9.75,400,0,0,0,128\r\n"
    "[Cmd_Set]\r\nCaption=Set\r\nFont=ＭＳ Ｐゴシック,9.75,400,0,0,0,128\r\n"
    "[Cmd_Can]\r\nCaption=Cancel\r\nFont=ＭＳ Ｐゴシック,9.75,400,0,0,0,128\r\n"
    "[Cmd_BGM]\r\nCaption=...\r\nFont=ＭＳ Ｐゴシック,9.75,400,0,0,0,128\r\n",
    L"Open File", kEnglishFilter,
};
}  // namespace

// Any language other than English gets the Japanese texts.
const DialogTexts& dialogTexts(TextLanguage language) {
    return language == TextLanguage::English ? kEnglish : kJapanese;
}
