/*
 * Carries a finish time from the stored ten-best table to the end panel. EnterTime loads the rows,
 * and a time that takes one is inserted and stored but not yet shown; NameRow then looks that time
 * up in the same in-memory rows, moves the names to match and fills the labels. NameRow does not
 * load the rows itself, so EnterTime has to run first for the same course.
 */
#include "race/BestTimeTable.h"

#include <string>

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Text.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"
#include "savedstate/Wallet.h"

namespace kelkka {
namespace {

using savedstate::SPrefs;
namespace keys = savedstate::keys;

constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

void SetText(platform::Text* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void BestTimeTable::LoadRows(int course) {
    for (int k = 0; k < kBestTimeRows; ++k) {
        BestTimes[k] = SPrefs::GetFloat(keys::BestTime(k + 1, course), BestTimes[k]);
    }
    for (int k = 0; k < kBestTimeRows; ++k) {
        BestNimet[k] = SPrefs::GetString(keys::BestNimi(k + 1, course), BestNimet[k]);
    }
}

void BestTimeTable::LoadRecord(int course) {
    BestTime = SPrefs::GetFloat(keys::BestTime(1, course), BestTime);
}

bool BestTimeTable::EnterTime(int course, float t) {
    LoadRows(course);
    // LoadRows leaves BestTime alone, so t is compared with what LoadRecord or an earlier entry
    // left; 0 means no record yet.
    if (t < BestTime || BestTime == 0.0f) BestTime = t;
    const int row = FindEntryRow(BestTimes, t);
    if (row >= 0) {
        // With rows 50, 60 and the rest empty, 55 enters at row 1: the times become 50, 55, 60 and
        // RecordNumber is 2.
        RecordNumber = row + 1;
        uusiEnnatys = true;
        InsertTime(BestTimes, row, t);
        for (int k = 0; k < kBestTimeRows; ++k) {
            SPrefs::SetFloat(keys::BestTime(k + 1, course), BestTimes[k]);
        }
        return true;
    }
    uusiEnnatys = false;
    for (int k = 0; k < kBestTimeRows; ++k) {
        SetText(Nimi[k], SPrefs::GetString(keys::BestNimi(k + 1, course), BestNimet[k]));
        SetText(Aika[k], RowTimeText(SPrefs::GetFloat(keys::BestTime(k + 1, course), BestTimes[k])));
    }
    return false;
}

void BestTimeTable::NameRow(int course, float t, bool placingPays) {
    const int row = FindNamedRow(BestTimes, t);
    if (row >= 0) {
        if (platform::Text* name = Nimi[row]) name->color = kRed;
        if (platform::Text* time = Aika[row]) time->color = kRed;
        if (platform::Object* band = recordBands[row]) band->SetActive(true);
        // The times already moved down in EnterTime; the same shift here puts the names back
        // beside their times.
        InsertName(BestNimet, row, SPrefs::GetString(keys::TempNimi));
        if (placingPays && PlacingReward(row) > 0) {
            savedstate::Wallet::Credit(PlacingReward(row));
            if (platform::Text* time = Aika[row]) time->text += PlacingRewardText(row);
        }
    }
    for (int k = 0; k < kBestTimeRows; ++k) {
        SPrefs::SetString(keys::BestNimi(k + 1, course), BestNimet[k]);
    }
    for (int k = 0; k < kBestTimeRows; ++k) {
        SetText(Nimi[k], BestNimet[k]);
        // The reward text was added above, so the time goes in front of it: a paid first row reads
        // as its time followed by "  +100000".
        if (platform::Text* time = Aika[k]) time->text = RowTimeText(BestTimes[k]) + time->text;
    }
}

void BestTimeTable::ReflectTable(platform::Reflector& r) {
    for (int k = 0; k < kBestTimeRows; ++k) {
        const std::string n = std::to_string(k + 1);
        r.Field("Nimi" + n, Nimi[k]);
        r.Field("Aika" + n, Aika[k]);
        r.Field("RecordBand" + n, recordBands[k]);
        r.Field("BestTime" + n, BestTimes[k]);
        r.Field("BestNimi" + n, BestNimet[k]);
    }
    r.Field("BestTime", BestTime);
    r.Field("RecordNumber", RecordNumber);
    r.Field("uusiEnnatys", uusiEnnatys);
}

}  // namespace kelkka
