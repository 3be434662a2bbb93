// Scrolls a row of equally spaced cards sideways by whole cards, so that one card at a time
// sits at the row's centre: the row's arrow buttons call ScrollLeft and ScrollRight.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class RectTransform;
}  // namespace platform

namespace kelkka {

class RowScroller : public platform::Component {
public:
    platform::Handle<platform::RectTransform> content;  // holds the cards; card 0 at its origin
    float cardSpacing = 500.0f;                   // canvas units from one card to the next
    int cards = 1;
    int index = 0;  // the card at the centre

    void ScrollLeft();
    void ScrollRight();

    void Start() override;
    void Reflect(platform::Reflector& r) override;

private:
    void Place();
};

}  // namespace kelkka
