/*
 * Builds interface pieces as child objects of a scene and hands back a reference to the part a
 * caller is likely to adjust. AddWidget and AddStretchedWidget lay down the rectangle, AddLabel
 * and AddPicture put passive content on it, and the buttons, the slider and the text field are put
 * together from these. In the controls, the object carrying the component also carries the image
 * that takes the touches, while labels and icons sit in children that let touches through. Nothing
 * is kept between calls: all state lives in the scene.
 */
#include "content/Widgets.h"

#include <algorithm>

#include "localisation/ExtraText.h"
#include "localisation/ObtenerTexto.h"

#include "content/Art.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"

namespace content {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

GameObject& AddWidget(engine::Scene& scene, GameObject& parent, std::string name, Vec2 anchor,
                      Vec2 size, Vec2 offset) {
  GameObject& object = scene.CreateObject(std::move(name), &parent);
  auto& rect = object.AddComponent<RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.sizeDelta = size;
  object.SetLocalPosition(offset);
  return object;
}

// The result can still be inset: a negative sizeDelta set afterwards makes it that much smaller
// than its parent, as AddButton and AddTextField do for their labels.
GameObject& AddStretchedWidget(engine::Scene& scene, GameObject& parent, std::string name) {
  GameObject& object = scene.CreateObject(std::move(name), &parent);
  object.AddComponent<RectTransform>().Stretch();
  return object;
}

GameObject& AddScreenCover(engine::Scene& scene, GameObject& canvas, std::string name) {
  GameObject& object = AddStretchedWidget(scene, canvas, std::move(name));
  object.GetComponent<RectTransform>()->coversScreen = true;
  return object;
}

// The rectangle is enlarged by the same factor that the scale then takes away, so the canvas
// covers `size` in the parent's units while its children are laid out in finer ones. A size of 3
// by 2 becomes 300 by 200 canvas units at a scale of 0.01.
GameObject& AddWorldCanvas(engine::Scene& scene, GameObject& parent, std::string name, Vec2 size) {
  GameObject& object = scene.CreateObject(std::move(name), &parent);
  object.AddComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
  object.AddComponent<RectTransform>().sizeDelta = size * kCanvasUnitsPerWorldUnit;
  float scale = 1 / kCanvasUnitsPerWorldUnit;
  object.SetLocalScale({scale, scale});
  return object;
}

// Unlike AddWorldCanvas this leaves the render mode at its default and adds no RectTransform of
// its own.
GameObject& AddScreenCanvas(engine::Scene& scene, GameObject& parent, std::string name, int order) {
  GameObject& object = scene.CreateObject(std::move(name), &parent);
  object.AddComponent<engine::Canvas>().sortingOrder = order;
  return object;
}

engine::Text& AddLabel(GameObject& object, const std::string& text, float size) {
  auto& label = object.AddComponent<engine::Text>();
  label.SetText(text);
  label.SetFontSize(size);
  // The floor is a part of the size given: a label of size 60 may shrink to 30.
  label.SetMinFontScale(kLabelShrinkFloor);
  label.SetMinCssPixels(kLabelCssPixels);
  // Without this a label lying over a button's face would take the touch meant for the button.
  label.raycastTarget = false;
  return label;
}

engine::Text& AddBoldLabel(GameObject& object, const std::string& text, float size,
                           engine::Color color) {
  engine::Text& label = AddLabel(object, text, size);
  label.SetColor(color);
  label.fontStyle = engine::FontStyle::Bold;
  label.outline = kLabelOutline;
  return label;
}

// The binding is a component on the label's own object, so bind a label once. The text the label
// was made with is only a start, which is why callers here pass an empty one.
engine::Text& BindText(engine::Text& label, game::TextId id) {
  label.gameObject().AddComponent<game::ObtenerTexto>(static_cast<int32_t>(id));
  return label;
}

GameObject& AddSaveFailedNotice(engine::Scene& scene, GameObject& parent, Vec2 offset) {
  GameObject& notice = AddWidget(scene, parent, "SaveFailed", {0.5f, 0.5f}, {1400, 70}, offset);
  // Switched off before the label is added, so the notice is not seen while it is built. Nothing
  // here switches it on again; the returned object is the handle for that.
  notice.SetActive(false);
  AddBoldLabel(notice, "", 46, {1, 0.55f, 0.45f, 1});
  notice.AddComponent<game::ExtraLabel>(game::ExtraText::kSaveFailed);
  return notice;
}

engine::Image& AddPicture(GameObject& object, const engine::SpritePtr& sprite, engine::Color color,
                          engine::Image::Type type) {
  auto& image = object.AddComponent<engine::Image>();
  image.SetSprite(sprite);
  image.SetColor(color);
  image.type = type;
  image.raycastTarget = false;
  return image;
}

engine::Button& AddIconButton(engine::Scene& scene, GameObject& parent, const std::string& name,
                              const engine::SpritePtr& icon, Vec2 size, Vec2 offset, const Art& art,
                              engine::AudioSource* clicks) {
  engine::Button& button = AddButton(scene, parent, name, std::string(), size, offset, art, clicks);
  GameObject& object = button.gameObject();
  // The icon is a square of 62% of the shorter side, so it fits wide and tall buttons alike: on a
  // 200 by 130 button it is about 81 units a side.
  float side = (size.x < size.y ? size.x : size.y) * 0.62f;
  // Taken from the empty label, so icons keep the colour of the words on other buttons if that
  // ever changes.
  engine::Color ink = ButtonLabel(button).color();
  AddPicture(AddWidget(scene, object, "Icon", {0.5f, 0.5f}, {side, side}), icon, ink);
  return button;
}

engine::Button& AddButton(engine::Scene& scene, GameObject& parent, const std::string& name,
                          const std::string& text, Vec2 size, Vec2 offset, const Art& art,
                          engine::AudioSource* clicks) {
  GameObject& object = AddWidget(scene, parent, name, {0.5f, 0.5f}, size, offset);
  auto& face = object.AddComponent<engine::Image>();
  face.SetSprite(art.button);
  face.type = engine::Image::Type::Sliced;
  // The label keeps clear of the face's rounded edge, however long the text.
  GameObject& inset = AddStretchedWidget(scene, object, "Label");
  // Taken off the whole width and height, not each side: a 400 by 130 button leaves its label 360
  // by 118.
  inset.GetComponent<RectTransform>()->sizeDelta = {-40, -12};
  engine::Text& label = AddLabel(inset, text, 60);
  label.SetColor({0.12f, 0.12f, 0.18f, 1});
  label.fontStyle = engine::FontStyle::Bold;
  auto& button = object.AddComponent<engine::Button>();
  button.targetGraphic = face;
  button.normalColor = {0.96f, 0.95f, 0.9f, 1};
  button.pressedColor = {0.72f, 0.7f, 0.66f, 1};
  // The face starts in the resting colour, the same value the button uses when it is not pressed,
  // so the two cannot drift apart.
  face.SetColor(button.normalColor);
  // Added before the button is returned, so the sound comes ahead of the listeners a caller adds
  // later.
  if (clicks != nullptr) button.onClick.AddListener(*clicks, &engine::AudioSource::Play);
  return button;
}

engine::Button& AddButton(engine::Scene& scene, GameObject& parent, const std::string& name,
                          game::TextId text, Vec2 size, Vec2 offset, const Art& art,
                          engine::AudioSource* clicks) {
  engine::Button& button = AddButton(scene, parent, name, std::string(), size, offset, art, clicks);
  BindText(ButtonLabel(button), text);
  return button;
}

// Finds the label by its child's name, so "Label" here must match the name AddButton gives it.
// AddIconButton and the AddButton that takes a text id rely on this too.
engine::Text& ButtonLabel(const engine::Button& button) {
  return engine::Require(engine::Require(button.gameObject().FindChild("Label"), "button label")
                             .GetComponent<engine::Text>(),
                         "button label text");
}

// A plain Image rather than AddPicture, which would turn raycastTarget off: the area is drawn with
// zero alpha but must still receive touches.
void AddTouchArea(engine::Scene& scene, GameObject& widget, Vec2 size, Vec2 offset) {
  GameObject& area = AddWidget(scene, widget, "Touch Area", {0.5f, 0.5f}, size, offset);
  area.AddComponent<engine::Image>().SetColor({0, 0, 0, 0});
}

engine::Slider& AddSlider(engine::Scene& scene, GameObject& parent, std::string name, Vec2 anchor,
                          Vec2 size, Vec2 offset, engine::Color color, const Art& art) {
  GameObject& bar = AddWidget(scene, parent, std::move(name), anchor, size, offset);
  // The area is as wide as the track and at least kTouchTarget high: a track 40 units high gets an
  // area of 130, one of 160 keeps 160.
  AddTouchArea(scene, bar, {size.x, std::max(size.y, kTouchTarget)});
  auto& track = bar.AddComponent<engine::Image>();
  track.SetSprite(art.pill);
  track.type = engine::Image::Type::Sliced;
  track.SetColor({0.16f, 0.17f, 0.24f, 0.9f});
  GameObject& fillArea = AddStretchedWidget(scene, bar, "Fill Area");
  GameObject& fill = AddStretchedWidget(scene, fillArea, "Fill");
  AddPicture(fill, art.pill, color, engine::Image::Type::Sliced);
  // Anchored to the middle of the track's left edge, the end where the range starts. Its picture
  // ignores touches, so they go to the track and the touch area instead.
  GameObject& handle = AddWidget(scene, bar, "Handle", {0, 0.5f}, {kSliderHandle, kSliderHandle});
  AddPicture(handle, art.knob, engine::Color::White());
  // Added after the fill and the handle exist, since it needs both rectangles to show its value.
  auto& slider = bar.AddComponent<engine::Slider>();
  slider.fillRect = *fill.GetComponent<RectTransform>();
  slider.handleRect = *handle.GetComponent<RectTransform>();
  return slider;
}

engine::TextField& AddTextField(engine::Scene& scene, GameObject& parent, const std::string& name,
                                Vec2 size, Vec2 offset, const Art& art, float fontSize) {
  GameObject& box = AddWidget(scene, parent, name, {0.5f, 0.5f}, size, offset);
  // A box already tall enough catches its own touches, so it gets no extra area.
  if (size.y < kTouchTarget) AddTouchArea(scene, box, {size.x, kTouchTarget});
  auto& track = box.AddComponent<engine::Image>();
  track.SetSprite(art.pill);
  track.type = engine::Image::Type::Sliced;
  GameObject& inset = AddStretchedWidget(scene, box, "Label");
  // The width given up equals the box's height, half of it at each end, which is the radius of a
  // fully rounded end. A box of 600 by 100 leaves 500 for the text.
  inset.GetComponent<RectTransform>()->sizeDelta = {-size.y, -12};
  engine::Text& label = AddLabel(inset, "", fontSize);
  label.alignment = engine::TextAlignment::MiddleLeft;
  auto& field = box.AddComponent<engine::TextField>();
  field.label = label;
  field.targetGraphic = track;
  field.normalColor = {0.16f, 0.17f, 0.24f, 0.9f};
  field.pressedColor = {0.24f, 0.25f, 0.34f, 0.95f};
  track.SetColor(field.normalColor);
  field.textColor = {0.93f, 0.94f, 0.97f, 1};
  field.placeholderColor = {0.93f, 0.94f, 0.97f, 0.45f};
  // Comes last, when the label and both text colours are in place, so the field starts out empty
  // with its placeholder settings ready.
  field.SetText("");
  return field;
}

}  // namespace content
