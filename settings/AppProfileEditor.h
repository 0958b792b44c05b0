#pragma once
#include "settings/AppProfile.h"

// The settings program's record: it also creates and repairs the file.
class CDVNAppProfileEditor : public CDVNAppProfile {
public:
    // Makes the file usable and the record current: a missing file is created
    // with defaults, flagged keys are repaired and rewritten. Always true.
    virtual bool Load();

    // Creates (or empties) the file and writes every key with its default in
    // the fixed order.
    void CreateDefaultFile();
};

// The settings program's one record, built on first use.
CDVNAppProfileEditor& GetProfileEditor();
