// The course record's pill on the race screen: shown, with its figure, only once the course
// has a record. Before the first finish the record label is empty, and an empty pill with a
// trophy says nothing.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace kelkka {

class RecordPill : public platform::Component {
public:
    platform::Handle<platform::Text> label;  // written by the race controller
    platform::Handle<platform::Image> pill;

    // After the race controller's start has filled the label, and on every later change.
    void LateUpdate() override;
    void Reflect(platform::Reflector& r) override;
};

}  // namespace kelkka
