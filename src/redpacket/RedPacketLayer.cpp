// Builds the red-packet layer: the canvas, the widget with its floating buttons, marquee, mask
// and dialogs, then the floating tip and the bubble above them, and the manager last, once the
// objects it drives exist. Every caption is the red packets' language sheet's (Texts.h), in the
// player's language, as are the texts the manager writes. Sizes and places are in the canvas's
// reference units (1080 × 1920, origin at the centre).

#include "redpacket/RedPacketLayer.h"

#include <string>

#include "ads/GameView.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "localization/LocalizationLable.h"
#include "redpacket/BubbleManager.h"
#include "redpacket/PaoMaDengManager.h"
#include "redpacket/RedPacketManager.h"
#include "redpacket/Texts.h"
#include "redpacket/TipsManager.h"

namespace redpacket {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr int kSortingOrder = 100;  // above the game's screens, below the adverts
constexpr Vec2 kReference{1080, 1920};
constexpr Vec3 kButtonsAt{400, 500, 0};  // until a screen puts them at its anchor
// The buttons' labels: the screens draw the buttons at 0.7 of this size, still readable.
constexpr int kButtonLabelSize = 48;
constexpr Vec3 kButtonLabelAt{0, -94, 0};
constexpr Vec2 kButtonLabelBox{260, 64};
constexpr float kMarqueeAboveBottom = ads::kBannerHeightUnits + 100;  // clear of the banner
constexpr Vec2 kDialogSize{720, 960};
constexpr Vec3 kDialogAt{0, 40, 0};
constexpr Vec3 kDialogCloseAt{0, -580, 0};

const Color kCream = Color::Rgb255(255, 233, 194);
const Color kGold = Color::Rgb255(255, 226, 122);
const Color kDarkRed = Color::Rgb255(184, 31, 23);
const Color kInk = Color::Rgb255(90, 58, 42);
const Color kHint = Color::Rgb255(176, 160, 144);
const Color kShade{0, 0, 0, 0.25f};

std::string Art(const char* name) {
    return std::string("UI/RedPacket/") + name;
}

/// Shows the focused field with a red frame.
class FieldFrame final : public engine::Cloneable<FieldFrame> {
protected:
    void Update() override {
        const auto* field = gameObject().GetComponent<engine::InputField>();
        if (auto* frame = gameObject().GetComponent<engine::Image>(); frame != nullptr && field != nullptr) {
            frame->sprite = Art(field->isFocused() ? "field_focus" : "field");
        }
    }
};

class LayerBuilder {
public:
    explicit LayerBuilder(engine::Engine& engine) : e_(engine) {}

    RedPacketManager& Build() {
        GameObject& canvas = e_.CreateObject("RedCanvas");
        canvas.tag = kRedCanvasTag;
        canvas.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
        auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
        scaler.referenceResolution = kReference;
        // The screens' own match: the dialogs fit every window shape, and their controls stay
        // clear of the banner, which is placed the same way.
        scaler.screenMatchMode = engine::ScreenMatchMode::Expand;
        GameObject& packet = e_.CreateObject("RedPacket", &canvas);
        packet.transform.StretchToParent();
        GameObject& widget = Stretch("Parent", packet);
        v_.RedEnvelope = &widget;
        Marquee(widget);
        FloatingButtons(widget);
        GameObject& mask = Stretch("Mask", widget);
        Picture(mask, "", Color{0, 0, 0, 0.7f});
        v_.mask = &mask;
        WaitingDialog(widget);
        OpenedDialog(widget);
        TipsPanel(widget);
        Form(widget);
        SubmittedPanel(widget);
        RecordPanel(widget);
        FloatingTip(packet);
        Bubble(packet);
        return packet.AddComponent<RedPacketManager>(std::move(v_));
    }

private:
    // --- parts of the widget ---------------------------------------------------------------

    void Marquee(GameObject& widget) {
        // Held to the bottom edge: the layer's canvas is shorter in the classic scene.
        GameObject& root = Node("PaoMaDeng", widget, {0, kMarqueeAboveBottom, 0}, {0, 0});
        root.transform.anchorMin = root.transform.anchorMax = {0.5f, 0};
        GameObject& strip = Node("Obj", root, {}, {720, 68});
        Picture(strip, Art("pill"), Color{0, 0, 0, 0.45f}).raycastTarget = false;
        engine::Text& line = Label(strip, "Tips", "", 34, Color::White(), {}, {690, 68});
        line.bold = false;
        root.AddComponent<PaoMaDengManager>(&line, &strip);
        v_.floating.emplace_back(&root);
    }

    void FloatingButtons(GameObject& widget) {
        auto button = [this, &widget](const char* name) -> GameObject& {
            GameObject& b = Node(name, widget, kButtonsAt, {170, 210});
            Picture(b, "", Color::Clear());
            Picture(Node("Icon", b, {0, 20, 0}, {128, 160}), Art("packet")).raycastTarget = false;
            return b;
        };
        GameObject& getAD = button("GetAD");
        Caption(Label(getAD, "Label", "", kButtonLabelSize, Color::White(), kButtonLabelAt, kButtonLabelBox),
                "getAD")
            .outline = kShade;
        v_.getAD = &getAD;
        v_.getAdButton = &getAD.AddComponent<engine::Button>();
        GameObject& getCash = button("GetCash");
        engine::Text& balance =
            Label(getCash, "CashNum", "", kButtonLabelSize, kGold, kButtonLabelAt, kButtonLabelBox);
        balance.outline = Color{0, 0, 0, 0.45f};
        v_.getCash = &getCash;
        v_.getCashButton = &getCash.AddComponent<engine::Button>();
        v_.cashNum = &balance;
        v_.floating.emplace_back(&getAD);
        v_.floating.emplace_back(&getCash);
    }

    void WaitingDialog(GameObject& widget) {
        GameObject& dialog = Node("WaitOpen", widget, kDialogAt, kDialogSize);
        Picture(Stretch("Envelope", dialog), Art("envelope"));
        engine::Text& title = Label(dialog, "Desc", "", 50, Color::White(), {0, 270, 0}, {640, 300});
        title.outline = kShade;
        GameObject& open = Node("Open", dialog, {0, -40, 0}, {260, 260});
        Picture(open, Art("open"));
        Caption(Label(open, "Text", "", 110, kDarkRed, {0, 6, 0}, {200, 200}), "open");
        v_.waitOpen = &dialog;
        v_.waitOpenDesc = &title;
        v_.waitOpenClickButton = &open.AddComponent<engine::Button>();
        v_.getRedPacketTip1 =
            &Caption(Label(dialog, "Tip1", "", 38, kCream, {0, -240, 0}, {640, 60}), "waitTip1");
        engine::Text& tip2 =
            Caption(Label(dialog, "Tip2", "", 34, kCream, {0, -370, 0}, {640, 60}), "waitTip2");
        tip2.bold = false;
        v_.getRedPacketTip2 = &tip2;
        v_.waitOpenCloseButton = &CloseButton(dialog, kDialogCloseAt, Color::White());
    }

    void OpenedDialog(GameObject& widget) {
        GameObject& dialog = Node("HaveOpen", widget, kDialogAt, kDialogSize + Vec2{0, 80});
        Picture(Stretch("Card", dialog), Art("card"));
        engine::Text& amount = Label(dialog, "CurrRedNum", "", 92, kGold, {0, 366, 0}, {640, 100});
        amount.outline = kShade;
        Caption(Label(amount.gameObject(), "Title", "", 40, kCream, {0, 74, 0}, {640, 50}), "openedTitle");
        v_.currRedNum = &amount;
        v_.allRedNum = &Label(dialog, "AllRedNum", "", 40, kCream, {0, 280, 0}, {640, 60});
        Picture(Node("Packet", dialog, {0, 20, 0}, {176, 220}), Art("packet")).raycastTarget = false;
        v_.haveOpenGetCashButton =
            &TextButton(dialog, "GetCash", {0, -190, 0}, {460, 130}, "button_gold", "withdraw", 50, kDarkRed);
        engine::Button& record =
            TextButton(dialog, "Record", {0, -340, 0}, {320, 96}, "button_red", "record", 36, Color::White());
        v_.getCashRecordButton = &record;
        v_.cashRecordBtn = &record.gameObject();
        v_.haveOpenCloseButton = &CloseButton(dialog, kDialogCloseAt, Color::White());
        v_.haveOpen = &dialog;
    }

    void TipsPanel(GameObject& widget) {
        GameObject& panel = Blocker("CashTips", widget);
        GameObject& card = Card(panel, {760, 560});
        auto& texts = v_.cashMaxNumTexts;
        texts.push_back(&Label(card, "Title", "", 52, kDarkRed, {0, 170, 0}, {700, 80}));
        texts.push_back(nullptr);  // the form's, below
        texts.push_back(&Label(card, "Body", "", 38, kInk, {0, 40, 0}, {700, 120}));
        v_.closeCashTipsButton =
            &TextButton(card, "Ok", {0, -160, 0}, {360, 110}, "button_gold", "tipsOk", 44, kDarkRed);
        v_.cashTips = &panel;
    }

    void Form(GameObject& widget) {
        GameObject& panel = Blocker("FillInfo", widget);
        GameObject& card = Card(panel, {860, 1160});
        Caption(Label(card, "Title", "", 52, kDarkRed, {0, 500, 0}, {760, 80}), "formTitle");
        v_.cashMaxNumTexts[1] = &Label(card, "Amount", "", 40, kInk, {0, 420, 0}, {760, 60});
        engine::InputField& name = Field(card, "Name", 270, "nameLabel", "namePlaceholder");
        engine::InputField& account = Field(card, "Acount", 70, "accountLabel", "accountPlaceholder");
        engine::InputField& phone = Field(card, "Phone", -130, "phoneLabel", "phonePlaceholder");
        phone.contentType = engine::ContentType::IntegerNumber;
        // As much as the cash server takes.
        name.byteLimit = RedPacketManager::kMaxFieldBytes;
        account.byteLimit = RedPacketManager::kMaxFieldBytes;
        phone.characterLimit = RedPacketManager::kPhoneLength;
        name.next = &account;
        account.next = &phone;
        v_.subFillInfoButton =
            &TextButton(card, "Submit", {0, -330, 0}, {460, 130}, "button_gold", "submit", 50, kDarkRed);
        v_.closeFillInfoButton = &CloseButton(card, {360, 510, 0}, kInk);
        v_.nameInput = &name;
        v_.acountInput = &account;
        v_.phoneInput = &phone;
        v_.fillInfo = &panel;
    }

    void SubmittedPanel(GameObject& widget) {
        const Notice notice = NoticePanel(widget, "SubInfo", "submittedTitle");
        v_.acountText = &Label(notice.card, "AcountText", "", 40, kInk, {0, 150, 0}, {740, 60});
        v_.idText = &Label(notice.card, "IdText", "", 34, kInk, {0, 60, 0}, {740, 60});
        Caption(Label(notice.card, "Note", "", 34, kHint, {0, -40, 0}, {740, 60}), "submittedNote").bold =
            false;
        v_.closeSubInfoButton = &notice.ok;
        v_.SubInfo = &notice.panel;
    }

    void RecordPanel(GameObject& widget) {
        const Notice notice = NoticePanel(widget, "CashRecord", "recordTitle");
        v_.recordID = &Label(notice.card, "RecordID", "", 36, kInk, {0, 150, 0}, {740, 60});
        v_.recordDate = &Label(notice.card, "RecordDate", "", 36, kInk, {0, 70, 0}, {740, 60});
        v_.recordCashNum = &Label(notice.card, "RecordCashNum", "", 36, kInk, {0, -10, 0}, {740, 60});
        v_.closeCashRecordButton = &notice.ok;
        v_.cashRecord = &notice.panel;
    }

    // --- above the widget ------------------------------------------------------------------

    void FloatingTip(GameObject& packet) {
        GameObject& root = Node("Tips", packet, {}, {0, 0});
        GameObject& background = Node("TipsBG", root, {}, {700, 110});
        auto& image = Picture(background, Art("pill"), Color{0, 0, 0, 0.72f});
        image.raycastTarget = false;
        engine::Text& text = Label(background, "Text", "", 38, Color::White(), {}, {680, 110});
        root.AddComponent<BubbleManager>(&text, &image);
    }

    void Bubble(GameObject& packet) {
        GameObject& root = Node("Bubble", packet, {}, {0, 0});
        GameObject& a = Node("A", root, {0, -330, 0}, {10, 10});
        GameObject& b = Node("B", root, {0, -210, 0}, {10, 10});
        GameObject& picture = Node("Picture", root, a.transform.localPosition, {660, 100});
        auto& image = Picture(picture, Art("pill"), Color{0, 0, 0, 0.78f});
        image.raycastTarget = false;
        Caption(Label(picture, "Text", "", 36, Color::White(), {}, {640, 100}), "noVideo");
        auto& bubble = root.AddComponent<TipsManager>();
        bubble.bubble = &image;
        bubble.A = &a;
        bubble.B = &b;
    }

    // --- pieces ----------------------------------------------------------------------------

    GameObject& Node(const std::string& name, GameObject& parent, Vec3 at, Vec2 size) {
        return engine::AddNode(e_, name, parent, at, size);
    }
    GameObject& Stretch(const std::string& name, GameObject& parent) {
        return engine::AddStretched(e_, name, parent);
    }

    engine::Image& Picture(GameObject& o, const std::string& sprite, Color color = Color::White()) {
        auto& image = o.AddComponent<engine::Image>();
        image.sprite = sprite;
        image.color = color;
        return image;
    }

    engine::Text& Label(GameObject& parent, const std::string& name, const std::string& text, int size,
                        Color color, Vec3 at, Vec2 box) {
        auto& label = Node(name, parent, at, box).AddComponent<engine::Text>();
        label.text = text;
        label.fontSize = size;
        label.color = color;
        label.bold = true;
        return label;
    }

    engine::Button& TextButton(GameObject& parent, const std::string& name, Vec3 at, Vec2 size,
                               const char* sprite, const std::string& captionKey, int fontSize,
                               Color captionColor) {
        GameObject& o = Node(name, parent, at, size);
        Picture(o, Art(sprite));
        Caption(Label(o, "Text", "", fontSize, captionColor, {0, 4, 0}, {size.x - 30, size.y - 10}),
                captionKey);
        return o.AddComponent<engine::Button>();
    }

    engine::Button& CloseButton(GameObject& parent, Vec3 at, Color tint) {
        GameObject& o = Node("Close", parent, at, {96, 96});
        Picture(o, Art("close"), tint);
        return o.AddComponent<engine::Button>();
    }

    /// A panel over the whole screen that dims what is below and takes every touch, holding its card.
    GameObject& Blocker(const std::string& name, GameObject& parent) {
        GameObject& panel = Stretch(name, parent);
        Picture(panel, "", Color{0, 0, 0, 0.35f});
        return panel;
    }

    struct Notice {
        GameObject& panel;
        GameObject& card;
        engine::Button& ok;
    };
    /// A panel with a card that has a title and an "Ok" button, its texts between them.
    Notice NoticePanel(GameObject& widget, const std::string& name, const char* title) {
        GameObject& panel = Blocker(name, widget);
        GameObject& card = Card(panel, {800, 760});
        Caption(Label(card, "Title", "", 52, kDarkRed, {0, 280, 0}, {740, 80}), title);
        engine::Button& ok =
            TextButton(card, "Ok", {0, -220, 0}, {360, 110}, "button_gold", "ok", 44, kDarkRed);
        return {panel, card, ok};
    }

    GameObject& Card(GameObject& panel, Vec2 size) {
        GameObject& card = Node("Window", panel, {}, size);
        Picture(card, Art("sheet"));
        return card;
    }

    /// A captioned entry: the caption above, the field with its text and placeholder.
    engine::InputField& Field(GameObject& card, const std::string& name, float y, const char* caption,
                              const char* placeholder) {
        engine::Text& label =
            Caption(Label(card, name + "Label", "", 36, kInk, {0, y + 72, 0}, {700, 50}), caption);
        label.alignment = engine::TextAnchor::MiddleLeft;
        GameObject& field = Node(name + "Input", card, {0, y, 0}, {700, 100});
        Picture(field, Art("field"));
        engine::Text& typed = Label(field, "Text", "", 38, kInk, {}, {660, 100});
        typed.alignment = engine::TextAnchor::MiddleLeft;
        typed.richText = false;  // what is typed is shown as typed
        typed.bold = false;
        typed.wrap = false;
        engine::Text& hint = Caption(Label(field, "Placeholder", "", 38, kHint, {}, {660, 100}), placeholder);
        hint.alignment = engine::TextAnchor::MiddleLeft;
        hint.bold = false;
        field.AddComponent<FieldFrame>();
        return field.AddComponent<engine::InputField>();
    }

    /// The label shows the text of key in the red packets' language sheet, and follows the language.
    static engine::Text& Caption(engine::Text& label, const std::string& key) {
        auto& caption = label.gameObject().AddComponent<localization::LocalizationLable>();
        caption.key = key;
        caption.sheetIndex = kSheet;
        caption.Refresh();
        return label;
    }

    engine::Engine& e_;
    RedPacketViews v_;
};

}  // namespace

RedPacketManager& BuildRedPacketLayer(engine::Engine& engine) {
    if (auto* kept = RedPacketManager::Registered(engine)) {
        return *kept;
    }
    return LayerBuilder(engine).Build();
}

}  // namespace redpacket
