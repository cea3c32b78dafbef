#pragma once

#include <vector>

#include "platform/Ref.h"
#include "platform/Vec2.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Input;
class Selectable;
class TextField;

// The event layer: each frame it routes every pointer (finger) to the widget under it.
// The topmost raycast-target graphic under a finger takes it, on the canvas with the
// highest sorting order, and among one canvas's graphics the one latest in hierarchy order
// (drawn last). The widget that acts is the first Selectable on that graphic's object or
// above it; if it is not interactable, nothing acts: the graphic still blocks what lies
// beneath, and the widget hears its press refused. A press goes to the widget under the
// finger when it comes down; drags follow
// that widget; a release over the same widget clicks it.
//
// It also knows the text field being edited: that field takes each frame's keyboard
// before anything else sees it, and a finger coming down anywhere off it ends its edit.
class EventSystem {
 public:
  static constexpr size_t kCanvasRoom = 4096;
  // Room for the fingers of a frame and their presses, and for the canvases, taken once.
  EventSystem();

  // Called by the scene once per frame, after Start and before Update. The field being
  // edited takes the keyboard out of `input`.
  void Process(Input& input);

  // Whether the finger, as this frame's input reports it, is over any raycast target.
  bool IsPointerOverGameObject(int fingerId) const;
  // The topmost raycast-target graphic at a screen point, or null.
  Graphic* Raycast(Vec2 screen) const;

  // Canvases register while enabled.
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

  // The text field being edited, or null; fields set it as they focus and blur.
  TextField* focusedField() const;
  void SetFocusedField(TextField* field);
  // The enabled text fields, in no order: where a tap may bring a phone's keyboard up.
  const std::vector<TextField*>& textFields() const { return textFields_; }
  void Register(TextField& field);
  void Unregister(TextField& field);

 private:
  struct Press {
    int fingerId;
    Ref<Selectable> target;
  };
  Selectable* WidgetAt(Vec2 screen) const;
  // The topmost active graphic under `screen` in the subtree, nested canvases left out.
  Graphic* TopGraphicAt(GameObject& object, Vec2 screen) const;
  void RouteKeyboard(Input& input);
  void EndEditOffField(Vec2 screen);

  std::vector<Canvas*> canvases_;  // live canvases; each unregisters when it goes
  std::vector<Press> presses_;
  std::vector<std::pair<int, Vec2>> fingers_;  // this frame's finger positions
  mutable std::vector<const Canvas*> orderScratch_;
  Ref<TextField> focused_;
  std::vector<TextField*> textFields_;
};

}  // namespace engine
