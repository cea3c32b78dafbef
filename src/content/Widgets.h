#pragma once

#include <string>

#include "localisation/TextId.h"
#include "platform/Vec2.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Scene;
class Slider;
class Text;
class TextField;
}  // namespace engine

namespace content {

struct Art;

// A child widget object with its RectTransform: anchored at `anchor` (both anchors there),
// `size` in canvas units, placed `offset` from the anchor.
engine::GameObject& AddWidget(engine::Scene& scene, engine::GameObject& parent, std::string name,
                              engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset = {});
// A child widget that fills its parent.
engine::GameObject& AddStretchedWidget(engine::Scene& scene, engine::GameObject& parent,
                                       std::string name);
// A child of a screen canvas that fills the whole screen, under a notch too: a backdrop, a
// shade or a curtain.
engine::GameObject& AddScreenCover(engine::Scene& scene, engine::GameObject& canvas,
                                   std::string name);
// A world-space canvas under `parent`, `size` of the parent's units across, 100 canvas
// units per parent unit.
engine::GameObject& AddWorldCanvas(engine::Scene& scene, engine::GameObject& parent,
                                   std::string name, engine::Vec2 size);

inline constexpr float kCanvasUnitsPerWorldUnit = 100;  // of the parent object

// A child holding a screen-space canvas drawn in `order` (higher on top).
engine::GameObject& AddScreenCanvas(engine::Scene& scene, engine::GameObject& parent,
                                    std::string name, int order);

// A raised button like AddButton's that shows `icon` (child "Icon") where the label would
// be, for actions that need no words; its "Label" stays empty.
engine::Button& AddIconButton(engine::Scene& scene, engine::GameObject& parent,
                              const std::string& name, const engine::SpritePtr& icon,
                              engine::Vec2 size, engine::Vec2 offset, const Art& art,
                              engine::AudioSource* clicks);

// The dark edge of bold labels.
inline constexpr engine::Color kLabelOutline{0.03f, 0.03f, 0.07f, 0.9f};

// How far widget labels shrink, as a part of their size, so that a longer language still
// fits their rectangle. Labels meant to hold a sentence also wrap.
inline constexpr float kLabelShrinkFloor = 0.5f;

// The least a widget label shows, in CSS pixels: a label that does not fit at it breaks
// into lines rather than shrink further.
inline constexpr float kLabelCssPixels = 11;

// Labels and pictures that let touches through to what lies beneath. Labels shrink to fit,
// down to both floors above.
engine::Text& AddLabel(engine::GameObject& object, const std::string& text, float size);
// Bold, outlined so that it reads over anything.
engine::Text& AddBoldLabel(engine::GameObject& object, const std::string& text, float size,
                           engine::Color color);
// Binds a label to an interface text: it shows that text in the current language each
// time it is shown.
engine::Text& BindText(engine::Text& label, game::TextId id);

// "Your progress could not be saved", in the current language and a warning colour,
// `offset` from the parent's centre; hidden until a save fails.
engine::GameObject& AddSaveFailedNotice(engine::Scene& scene, engine::GameObject& parent,
                                        engine::Vec2 offset);
engine::Image& AddPicture(engine::GameObject& object, const engine::SpritePtr& sprite,
                          engine::Color color,
                          engine::Image::Type type = engine::Image::Type::Simple);

// A raised button with a centred bold label (child "Label", inset from its edges) that
// darkens while pressed and clicks through `clicks` (none: silent) when it is let go.
engine::Button& AddButton(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                          const std::string& text, engine::Vec2 size, engine::Vec2 offset,
                          const Art& art, engine::AudioSource* clicks);
// The same with an interface text on it, in the current language.
engine::Button& AddButton(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                          game::TextId text, engine::Vec2 size, engine::Vec2 offset, const Art& art,
                          engine::AudioSource* clicks);
// The label of a button made by AddButton.
engine::Text& ButtonLabel(const engine::Button& button);

// The least a finger needs, in canvas units: 44 CSS pixels (the touch target phones'
// guidelines ask for) on a phone 390 CSS pixels tall, whose 1080 units it shows.
inline constexpr float kTouchTarget = 130;

// An invisible "Touch Area" of `size` centred `offset` from the widget's centre, catching
// the touches meant for a widget drawn smaller than a finger.
void AddTouchArea(engine::Scene& scene, engine::GameObject& widget, engine::Vec2 size,
                  engine::Vec2 offset = {});

// Side of a slider's round handle, which stands out of the track at both ends.
inline constexpr float kSliderHandle = 84;

// A horizontal slider on a dark rounded track of `size`: the fill (child "Fill Area"
// holding "Fill") in `color` runs from the left edge to the value, the handle (child
// "Handle") sits at the value; a finger's height catches touches along it. Range 0 to 1
// until set.
engine::Slider& AddSlider(engine::Scene& scene, engine::GameObject& parent, std::string name,
                          engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset,
                          engine::Color color, const Art& art);

// A one-line text field on a dark rounded box like a slider's track, `size` at `offset`
// from the parent's centre: its label (child "Label", clear of the rounded ends) shows the
// text from the left at `fontSize`, and the placeholder dimmed while it is empty; a
// finger's height catches touches on it.
engine::TextField& AddTextField(engine::Scene& scene, engine::GameObject& parent,
                                const std::string& name, engine::Vec2 size, engine::Vec2 offset,
                                const Art& art, float fontSize);

}  // namespace content
