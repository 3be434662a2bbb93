/*
 * Keeps a card index and turns it into a sideways offset of the content. Start and both arrow
 * operations let the carousel rules settle the index first and then call Place, which derives the
 * position from it.
 */
#include "progression/RowScroller.h"

#include "platform/core/Reflect.h"
#include "platform/ui/RectTransform.h"
#include "progression/CarouselRules.h"

namespace kelkka {

void RowScroller::Reflect(platform::Reflector& r) {
    r.Field("content", content);
    r.Field("cardSpacing", cardSpacing);
    r.Field("cards", cards);
    r.Field("index", index);
    r.Operation("ScrollLeft", [this] { ScrollLeft(); });
    r.Operation("ScrollRight", [this] { ScrollRight(); });
}

void RowScroller::Start() {
    index = carousel::OpeningPosition(index, cards);
    Place();
}

// The row stops at its ends, as the carousels do.
void RowScroller::ScrollLeft() {
    index = carousel::MoveLeft(index, cards).id;
    Place();
}

void RowScroller::ScrollRight() {
    index = carousel::MoveRight(index, cards).id;
    Place();
}

void RowScroller::Place() {
    // Index 2 at spacing 500 gives x = -1000; y is left alone.
    if (content) content->anchoredPosition.x = -static_cast<float>(index) * cardSpacing;
}

}  // namespace kelkka
