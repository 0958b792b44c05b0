#pragma once
// The names of the generated new-game maps in both languages: the slot files
// carry the English ones, the new-game text table both, so the lists show
// the names of the language in use.

struct GenMapNames {
    const char16_t* GameName;
    const char16_t* CityName;
    const char16_t* CompanyName;
    const char16_t* Description;
};

struct GenMapNameSet {
    int Slot;
    GenMapNames Japanese;
    GenMapNames English;
};

inline constexpr GenMapNameSet kGenMapNames[] = {
    {0,
     {u"ドヴリン", u"ドヴリン", u"ドヴリン鉄道",
      u"高架の環状線と北の村へ向かう路線のある港町です。列車を満員にして、街を育てましょう。"},
     {u"Dovrin", u"Dovrin", u"Dovrin Railway",
      u"The harbour city with its elevated loop line and the line north to the village. "
      u"Keep the trains full and the city growing."}},
    {1,
     {u"ふたつの町", u"オールドビー", u"オールドビー鉄道",
      u"小さな町がふたつ、まだ鉄道はありません。最初の路線を敷きましょう。"},
     {u"Two towns", u"Aldby", u"Aldby Railway",
      u"Two small towns and no railway between them yet. Build the first line."}},
    {110,
     {u"新しいマップ", u"", u"", u"港町の土地です。まだ何も建っていません。"},
     {u"New map", u"", u"", u"The landscape of the harbour city with nothing built on it."}},
};

// The names of a map slot, or nullptr when it has none.
inline const GenMapNameSet* FindGenMapNames(int slot)
{
    for (const GenMapNameSet& set : kGenMapNames)
        if (set.Slot == slot)
            return &set;
    return nullptr;
}
