// The course's ten-best table as the race holds it: the rows loaded from the store, the
// labels of the end panel's table, and the table's two steps, entering a finish time and
// naming the row it took. The rules of where a time or a name goes are in BestTimes.h.
#pragma once

#include <array>

#include "platform/core/Handle.h"
#include "race/BestTimes.h"

namespace platform {
class Object;
class Text;
class Reflector;
}  // namespace platform

namespace kelkka {

struct BestTimeTable {
    // The labels (index 0 is row 1).
    std::array<platform::Handle<platform::Text>, kBestTimeRows> Nimi{};
    std::array<platform::Handle<platform::Text>, kBestTimeRows> Aika{};
    // A light band behind each row, shown behind the run's named row so its red reads on
    // the dark panel.
    std::array<platform::Handle<platform::Object>, kBestTimeRows> recordBands{};
    // The rows as loaded, and the course record.
    float BestTime = 0.0f;
    BestTimeRow BestTimes{};
    BestNameRow BestNimet{};
    int RecordNumber = 0;  // 1-10: the row this run took
    bool uusiEnnatys = false;

    // The stored rows of the course, each with the row's current value as its default.
    void LoadRows(int course);
    // The stored record of the course, the current one as its default.
    void LoadRecord(int course);
    // The finish-time entry: true when t takes a row, which the times then move down for
    // and are stored; otherwise the stored table is shown as it is.
    bool EnterTime(int course, float t);
    // Names the row of the run's time t with the stored "TempNimi": the row turns red on its
    // band, the
    // names below it move down, and a placing in the default crew pays when `placingPays`;
    // then the names are stored and the whole table shown, each time in front of its
    // label's text.
    void NameRow(int course, float t, bool placingPays);

    void ReflectTable(platform::Reflector& r);
};

}  // namespace kelkka
