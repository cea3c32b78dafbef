// The text field: what typing does to its text, how an edit ends, and what the rest of the
// frame sees of the keyboard meanwhile; the typing queue a backend fills.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Counts the frames in which its Update saw any key or typed text.
class KeyProbe final : public ComponentOf<KeyProbe> {
 public:
  // A frame counts once however many keys and letters it brings, so expectations are numbers of
  // frames and not of keystrokes.
  int framesWithKeys = 0;
  void Update() override {
    if (scene().input().anyKeyDown()) ++framesWithKeys;
  }
};

// Both are widget centers: the field spans x 300 to 700 and the button x 1400 to 1600, so a tap on
// one is off the other.
constexpr Vec2 kFieldAt{500, 500};
constexpr Vec2 kButtonAt{1500, 500};

// A field with its label and a button beside it on a 1920 x 1080 screen (canvas units are
// pixels), and a probe of what Update sees of the keyboard.
class TextFieldFixture : public ::testing::Test {
 protected:
  TextFieldFixture() {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& box = Widget(canvas, "Name", kFieldAt, {400, 80});
    box.AddComponent<Image>();
    field = &box.AddComponent<TextField>();
    // The position counts from the box's lower left corner, so {200, 40} is the middle of the 400
    // x 80 box, and the label leaves a margin of 10 at the sides and 5 above and below.
    GameObject& words = Widget(box, "Label", {200, 40}, {380, 70});
    label = &words.AddComponent<Text>();
    // The label lies right over the point the tests tap. With its raycastTarget off, the box's own
    // Image is left to take the finger for the field.
    label->raycastTarget = false;
    field->label = *label;
    field->placeholder = "Nombre";
    // The whole list is kept, in order, so a test can tell one submit from two and a submit of an
    // empty text from none.
    field->onSubmit.AddListener([this](const std::string& text) { submits.push_back(text); });
    GameObject& other = Widget(canvas, "Other", kButtonAt, {200, 200});
    other.AddComponent<Image>();
    other.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
    probe = &scene.CreateObject("Probe").AddComponent<KeyProbe>();
  }

  // Anchors at the parent's lower left corner make `center` count from there, for a child of the
  // canvas and a child of a widget alike.
  GameObject& Widget(GameObject& parent, const std::string& name, Vec2 center, Vec2 size) {
    GameObject& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.sizeDelta = size;
    object.SetLocalPosition(center);
    return object;
  }

  // Touches, keys and text are all set again for each frame, empty by default, so nothing typed in
  // one frame is left over for the next. They have to be set before `scene.Frame`, which runs the
  // updates that read them.
  void Frame(const std::vector<Touch>& touches, const std::vector<Key>& keys = {},
             const std::string& typed = "") {
    scene.input().SetFrame(touches, 0, keys);
    scene.input().SetTypedText(typed);
    scene.Frame(1.0f / 60);
  }
  // A tap takes two frames, down and up at the same point. Neither brings keys, so taps add
  // nothing to the probe's count.
  void Tap(Vec2 at) {
    Frame({{0, at, {}, TouchPhase::Began}});
    Frame({{0, at, {}, TouchPhase::Ended}});
  }

  Scene scene;
  TextField* field = nullptr;
  Text* label = nullptr;
  KeyProbe* probe = nullptr;
  std::vector<std::string> submits;
  int clicks = 0;
};

// One frame of the player's: a tap on the field or off it, or a frame of keyboard.
struct Step {
  // A tap ignores `typed` and `keys`; only a kKeys step passes them on.
  enum class Kind { kTapField, kTapElsewhere, kKeys } kind = Kind::kKeys;
  std::string typed;
  std::vector<Key> keys;
};
Step TapField() {
  return {Step::Kind::kTapField, "", {}};
}
Step TapElsewhere() {
  return {Step::Kind::kTapElsewhere, "", {}};
}
Step Type(std::string text) {
  return {Step::Kind::kKeys, std::move(text), {}};
}
// Keys and text arrive in the same frame here, which is how the table checks their order within
// one, such as backspaces before "Hola".
Step Press(std::vector<Key> keys, std::string text = "") {
  return {Step::Kind::kKeys, std::move(text), std::move(keys)};
}

struct EditCase {
  const char* name;
  std::string start;
  // Counted in bytes of UTF-8, not in characters: "é" takes two.
  size_t maxBytes;
  std::vector<Step> steps;
  std::string text;                  // afterwards
  std::vector<std::string> submits;  // in order
  bool editing;                      // still, afterwards
  int framesOthersSeeKeys;           // of the keyboard frames
  // GoogleTest finds this when it prints a parameter, so a failure shows the case's name in place
  // of the struct's raw bytes.
  friend void PrintTo(const EditCase& edit, std::ostream* out) { *out << edit.name; }
};

const Key kBack = Key::Backspace;

// With a cap of 5, "abcd" takes four bytes and the two of "é" would make six, so it is refused
// whole; "f" then fits as the fifth byte and "g" does not. The pair C2 85 is valid UTF-8 but a
// control character, so it is dropped, while C3 BF, the last of Latin-1, is kept. A C3 ending one
// frame and an 80 starting the next are not joined into a character. Some literals are split
// because a hex escape would swallow a following letter such as "d".
const EditCase kEdits[] = {
    {"typing appends at the end",
     "",
     64,
     {TapField(), Type("Mi "), Type("nivel")},
     "Mi nivel",
     {},
     true,
     0},
    {"backspace erases whole characters",
     "",
     64,
     {TapField(), Type("Cañón"), Press({kBack}), Press({kBack})},
     "Cañ",
     {},
     true,
     0},
    {"a frame's backspaces come before its text and stop at the empty text",
     "ab",
     64,
     {TapField(), Press({kBack, kBack, kBack}, "Hola")},
     "Hola",
     {},
     true,
     0},
    {"the cap stops at a character boundary",
     "",
     5,
     {TapField(), Type("abcdé"), Type("f"), Type("g")},
     "abcdf",
     {},
     true,
     0},
    {"control characters never enter",
     "",
     64,
     {TapField(), Type("a\tb\nc\x7f\x01\xC2\x85"
                       "d")},
     "abcd",
     {},
     true,
     0},
    {"beyond Latin-1 and broken bytes are refused",
     "",
     64,
     {TapField(),
      Type("\xE2\x82\xAC"
           "1 \xF0\x9F\x98\x80"
           "x\xC3"),
      Type("\x80y\xC3\xBF")},
     "1 xy\xC3\xBF",
     {},
     true,
     0},
    {"Escape restores the text the edit began with",
     "Viejo",
     64,
     {TapField(), Press({kBack, kBack}), Type("Nuevo"), Press({Key::Escape}, "zz")},
     "Viejo",
     {},
     false,
     0},
    {"Enter submits once",
     "",
     64,
     {TapField(), Type("Mi nivel"), Press({Key::Enter}), Press({Key::Enter})},
     "Mi nivel",
     {"Mi nivel"},
     false,
     1},
    {"a tap elsewhere submits",
     "",
     64,
     {TapField(), Type("x"), TapElsewhere(), Type("y")},
     "x",
     {"x"},
     false,
     1},
    {"a tap on the field being edited goes on with the edit",
     "a",
     64,
     {TapField(), Type("b"), TapField(), Type("c")},
     "abc",
     {},
     true,
     0},
    {"an unfocused field ignores typing",
     "Quieto",
     64,
     {Type("abc"), Press({kBack, Key::Enter}), Press({Key::Escape})},
     "Quieto",
     {},
     false,
     3},
};

// GoogleTest builds a new fixture for every row, so each edit starts with its own scene, an
// unfocused field and an empty list of submits.
class TextFieldEdits : public TextFieldFixture, public ::testing::WithParamInterface<EditCase> {};

}  // namespace

TEST_P(TextFieldEdits, EndsWithItsTextSubmitsAndKeyboard) {
  const EditCase& edit = GetParam();
  field->maxBytes = edit.maxBytes;
  // This comes before the first tap, so it is the text Escape must bring back. Setting it submits
  // nothing: the "Quieto" row expects an empty list.
  field->SetText(edit.start);
  for (const Step& step : edit.steps) {
    switch (step.kind) {
      case Step::Kind::kTapField:
        Tap(kFieldAt);
        break;
      case Step::Kind::kTapElsewhere:
        Tap(kButtonAt);
        break;
      case Step::Kind::kKeys:
        // The frame has no touches, so a keyboard step cannot move the focus by itself; Enter or
        // Escape has to do it.
        Frame({}, step.keys, step.typed);
        break;
    }
  }
  EXPECT_EQ(field->text(), edit.text);
  EXPECT_EQ(submits, edit.submits);
  EXPECT_EQ(field->focused(), edit.editing);
  EXPECT_EQ(scene.input().wantsText(), edit.editing) << "the backend is told";
  // The frame whose Enter or Escape ends the edit is still hidden from the probe. In "Enter
  // submits once" the first Enter ends the edit unseen and the second reaches the probe, hence 1.
  EXPECT_EQ(probe->framesWithKeys, edit.framesOthersSeeKeys)
      << "while a field is edited the keyboard reaches nothing else";
}

INSTANTIATE_TEST_SUITE_P(Table, TextFieldEdits, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<EditCase>& info) {
                           // GoogleTest accepts letters, digits and underscores in these names and
                           // needs them to differ, so "a frame's text" would become
                           // "a_frame_s_text". Two case names that differ only in punctuation
                           // would clash.
                           std::string name;
                           for (const char* c = info.param.name; *c != 0; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

using TextFieldLook = TextFieldFixture;

TEST_F(TextFieldLook, ShowsThePlaceholderDimmedWhileEmptyAndACaretWhileEdited) {
  // The two colors differ in alpha alone, so the comparisons below tell which of them the label
  // was given.
  field->textColor = {0.9f, 0.9f, 0.9f, 1};
  field->placeholderColor = {0.9f, 0.9f, 0.9f, 0.4f};
  field->SetText("");
  field->placeholder = "Nombre del nivel";  // set once the field is built, as a screen may
  Frame({});
  EXPECT_EQ(label->text(), "Nombre del nivel");
  EXPECT_EQ(label->color(), field->placeholderColor);
  // The text is still empty, so the caret stands before the placeholder; once there is text it
  // stands behind it.
  Tap(kFieldAt);
  EXPECT_EQ(label->text(), "|Nombre del nivel");
  Frame({}, {}, "Mi");
  EXPECT_EQ(label->text(), "Mi|");
  EXPECT_EQ(label->color(), field->textColor);
  for (int frame = 0; frame < 40; ++frame) Frame({});  // two thirds of a second: it blinks off
  EXPECT_EQ(label->text(), "Mi");
  // The caret was off at this point, so its return shows that typing starts the blink again.
  Frame({}, {}, "!");
  EXPECT_EQ(label->text(), "Mi!|") << "an edit shows the caret again";
  // The caret came on just one frame ago and would still show if the edit went on; its absence
  // means Enter ended it.
  Frame({}, {Key::Enter});
  EXPECT_EQ(label->text(), "Mi!");
}

TEST_F(TextFieldLook, AFieldThatGoesAwayMidEditKeepsItsTextUnsubmitted) {
  Tap(kFieldAt);
  Frame({}, {}, "Borrador");
  // The checks that follow run without a frame between, so switching the object off must drop the
  // focus and tell the input at once.
  field->gameObject().SetActive(false);
  EXPECT_FALSE(scene.input().wantsText());
  EXPECT_EQ(scene.ui().focusedField(), nullptr);
  field->gameObject().SetActive(true);
  // The field is back but not focused: "x" and Enter pass it by and reach the probe, which makes
  // the one frame counted below. The frame of "Borrador" stayed hidden.
  Frame({}, {Key::Enter}, "x");
  EXPECT_EQ(field->text(), "Borrador");
  EXPECT_THAT(submits, IsEmpty());
  EXPECT_EQ(probe->framesWithKeys, 1);
}

TEST_F(TextFieldLook, FocusingAnotherFieldSubmitsTheFirst) {
  GameObject& second = scene.Instantiate(field->gameObject(), *field->gameObject().parent());
  // Moved up to y 760 to 840, clear of the first field, so that the tap at kFieldAt lands on the
  // original and not on the clone.
  second.SetLocalPosition({500, 800});
  auto& other = *second.GetComponent<TextField>();
  Tap(kFieldAt);
  Frame({}, {}, "uno");
  // Focus is taken from code, with no tap; the first field must submit even so, and the next
  // typing goes to the second.
  other.Focus();
  Frame({}, {}, "dos");
  EXPECT_THAT(submits, ElementsAre("uno"));
  EXPECT_EQ(field->text(), "uno");
  EXPECT_EQ(other.text(), "dos");
  EXPECT_TRUE(other.focused());
  EXPECT_FALSE(field->focused());
}

TEST_F(TextFieldLook, ANonInteractableFieldIsNotFocused) {
  field->interactable = false;
  Tap(kFieldAt);
  // Both ways in are tried, the finger and the call, and neither may take the focus.
  field->Focus();
  Frame({}, {}, "abc");
  EXPECT_FALSE(field->focused());
  EXPECT_EQ(field->text(), "");
}

namespace {

// What a backend's queue gives frame after frame.
struct QueueFrame {
  // These come before the frame's text, the order in which a field applies them.
  int backspaces;
  std::string text;
};

struct QueueCase {
  const char* name;
  std::vector<std::pair<int, std::string>> fed;  // erase that many, then type that
  std::vector<QueueFrame> frames;
  friend void PrintTo(const QueueCase& queue, std::ostream* out) { *out << queue.name; }
};

// A frame holds erasures and then text, so an erasure after text has to open a new one. In the
// third row "a" fills the first frame, the erasure of 1 opens the second, the empty text and the
// erasure of 0 change nothing, "b" joins it, and the erasure of 2 opens the third. A typed "\b" is
// neither text nor an erasure.
const QueueCase kQueues[] = {
    {"text then an erasure waits a frame", {{0, "ab"}, {1, "c"}}, {{0, "ab"}, {1, "c"}}},
    {"erasures then text make one frame", {{3, "Hola"}}, {{3, "Hola"}}},
    {"alternating edits take a frame each",
     {{0, "a"}, {1, ""}, {0, "b"}, {2, "c"}},
     {{0, "a"}, {1, "b"}, {2, "c"}}},
    {"an erasure character typed is dropped", {{0, "a\bb"}}, {{0, "ab"}}},
};

class TypingQueueFrames : public ::testing::TestWithParam<QueueCase> {};

}  // namespace

TEST_P(TypingQueueFrames, KeepOrderAcrossFrames) {
  TypingQueue queue;
  for (const auto& [erase, text] : GetParam().fed) {
    queue.Erase(erase);
    queue.Type(text);
  }
  for (const QueueFrame& expected : GetParam().frames) {
    // Both arguments start with something in them: TakeFrame must add its backspaces after the
    // Escape already there, but replace the stale text.
    std::vector<Key> keys{Key::Escape};
    std::string text = "stale";
    queue.TakeFrame(keys, text);
    // The Escape is taken off the count; with the next check this proves that all the keys added
    // are backspaces.
    EXPECT_EQ(keys.size() - 1, size_t(expected.backspaces));
    EXPECT_EQ(std::count(keys.begin(), keys.end(), Key::Backspace), expected.backspaces);
    EXPECT_EQ(text, expected.text);
  }
  // Nothing may be left over, so the edits took exactly as many frames as the row lists.
  EXPECT_TRUE(queue.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, TypingQueueFrames, ::testing::ValuesIn(kQueues),
                         [](const ::testing::TestParamInfo<QueueCase>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c != 0; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });
