// The language the programs' own texts are shown in: Japanese, or English for everyone else.
#pragma once

enum class TextLanguage { Japanese, English };
