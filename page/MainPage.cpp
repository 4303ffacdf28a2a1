// Composition of the page: loading its markup, binding the named elements,
// wiring the keys to their handlers, and what happens when navigation arrives.

#include "page/MainPage.h"

#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/Resources.h"

// A const at namespace scope has internal linkage by default, so the definition must be declared
// extern as well. It sits outside bexaro, and its definition has to match that.
extern const std::string_view MainPageXaml;

namespace bexaro {
namespace {

constexpr std::u16string_view markupAddress = u"ms-appx:///MainPage.xaml";
// Registered during static initialization, under the same address that InitializeComponent loads.
// MainPageXaml has to be constant-initialized, because the order in which different source files
// run their dynamic initializers is not fixed.
const platform::ResourceRegistration markupResource{markupAddress, MainPageXaml};

}  // namespace

// Row n must hold id n, because Connect finds a row by position and does not compare ids: id 10
// reads index 9, an operator key. Inserting or moving a row shifts the handler of each key after
// it.
const std::array<MainPage::Connection, 25> MainPage::Connections{{
    {1, u"DigitButton_Click", &MainPage::DigitButton_Click},
    {2, u"DigitButton_Click", &MainPage::DigitButton_Click},
    {3, u"DigitButton_Click", &MainPage::DigitButton_Click},
    {4, u"DigitButton_Click", &MainPage::DigitButton_Click},
    {5, u"DigitButton_Click", &MainPage::DigitButton_Click},
    {6, u"DigitButton_Click", &MainPage::DigitButton_Click},
    {7, u"DigitButton_Click", &MainPage::DigitButton_Click},
    {8, u"DigitButton_Click", &MainPage::DigitButton_Click},
    {9, u"DigitButton_Click", &MainPage::DigitButton_Click},
    {10, u"OperatorButton_Click", &MainPage::OperatorButton_Click},
    {11, u"BaseButton_Click", &MainPage::BaseButton_Click},
    {12, u"DigitButton_Click", &MainPage::DigitButton_Click},
    {13, u"DigitButton_Click", &MainPage::DigitButton_Click},
    {14, u"DigitButton_Click", &MainPage::DigitButton_Click},
    {15, u"OperatorButton_Click", &MainPage::OperatorButton_Click},
    {16, u"BaseButton_Click", &MainPage::BaseButton_Click},
    {17, u"DigitButton_Click", &MainPage::DigitButton_Click},
    {18, u"DigitButton_Click", &MainPage::DigitButton_Click},
    {19, u"DigitButton_Click", &MainPage::DigitButton_Click},
    {20, u"OperatorButton_Click", &MainPage::OperatorButton_Click},
    {21, u"BaseButton_Click", &MainPage::BaseButton_Click},
    {22, u"ClearButton_Click", &MainPage::ClearButton_Click},
    {23, u"DigitButton_Click", &MainPage::DigitButton_Click},
    {24, u"EqualsButton_Click", &MainPage::EqualsButton_Click},
    {25, u"OperatorButton_Click", &MainPage::OperatorButton_Click},
}};

// Only the markup and the fields are ready after this. The base label and the enabled digit keys
// are set by ResetCalculator, which waits for OnNavigatedTo.
MainPage::MainPage() {
    InitializeComponent();
    pendingOperator = Operation::None;
}

void MainPage::InitializeComponent() {
    // A second call returns here, so the markup is loaded and the fields are bound once. The flag
    // goes up before the load, which also stops a call made while loading.
    if (markupLoaded) return;
    markupLoaded = true;
    platform::Application::LoadComponent(*this, markupAddress, platform::ComponentResourceLocation::Application);

    // The lookups need the loaded tree, so they follow LoadComponent. A key or text block added to
    // the class needs its own line here, or its field stays null.
    Bind(btnHexA, u"btnHexA");
    Bind(btnHexB, u"btnHexB");
    Bind(btnHexC, u"btnHexC");
    Bind(btnHexD, u"btnHexD");
    Bind(btnHexE, u"btnHexE");
    Bind(btnHexF, u"btnHexF");
    Bind(btnOne, u"btnOne");
    Bind(btnTwo, u"btnTwo");
    Bind(btnThree, u"btnThree");
    Bind(btnPlus, u"btnPlus");
    Bind(btnDecimal, u"btnDecimal");
    Bind(btnFour, u"btnFour");
    Bind(btnFive, u"btnFive");
    Bind(btnSix, u"btnSix");
    Bind(btnMinus, u"btnMinus");
    Bind(btnHex, u"btnHex");
    Bind(btnSeven, u"btnSeven");
    Bind(btnEight, u"btnEight");
    Bind(btnNine, u"btnNine");
    Bind(btnTimes, u"btnTimes");
    Bind(btnBinary, u"btnBinary");
    Bind(btnClear, u"btnClear");
    Bind(btnZero, u"btnZero");
    Bind(btnEquals, u"btnEquals");
    Bind(btnDivide, u"btnDivide");
    Bind(txtBase, u"txtBase");
    Bind(txtOutput, u"txtOutput");
}

// Every handler dereferences these fields, so a name missing from the markup
// fails the load here instead of leaving an empty reference to crash on later.
template <class T>
void MainPage::Bind(std::shared_ptr<T>& field, std::u16string_view name) {
    field = FindName<T>(name);
    if (!field) {
        throw platform::MarkupException(u"MainPage.xaml: no element named '" + platform::String(name) + u"'");
    }
}

// Ids run from 1 to 25, the size of the table. Any other id wires nothing and raises no error.
void MainPage::Connect(int32_t connectionId, const std::shared_ptr<platform::Object>& target) {
    if (connectionId >= 1 && connectionId <= static_cast<int32_t>(Connections.size())) {
        // Copied out of the table so that the click lambda can hold the member pointer by value:
        // id 22 reads index 21 and keeps ClearButton_Click.
        const auto handler = Connections[static_cast<std::size_t>(connectionId - 1)].handler;
        // The page owns its keys, so a key never calls into a page that is gone.
        platform::As<platform::Button>(target)->Click(
            [this, handler](const std::shared_ptr<platform::Object>& sender, const platform::RoutedEventArgs& args) {
                (this->*handler)(sender, args);
            });
    }
    // Set for an id outside the table too; from here on InitializeComponent returns at once.
    markupLoaded = true;
}

// The share handler is registered here and not in the constructor, where weak_from_this would
// still be empty because no shared_ptr owns the page yet.
void MainPage::OnNavigatedTo(const platform::NavigationEventArgs&) {
    const auto manager = platform::DataTransferManager::GetForCurrentView();
    // The manager may be held by others after this page is gone: it must not
    // call into a dead page.
    dataRequestedToken =
        manager->DataRequested([page = weak_from_this()](const std::shared_ptr<platform::DataTransferManager>& sender,
                                                         const platform::DataRequestedEventArgs& args) {
            // The lock keeps the page alive until the handler returns. The cast is valid because
            // the pointer was taken from this MainPage.
            if (const auto self = page.lock()) static_cast<MainPage&>(*self).OnDataRequested(sender, args);
        });
    // Each navigation starts a new calculation in decimal. The text on display is left alone, and
    // the first digit typed replaces it.
    ResetCalculator();
}

}  // namespace bexaro
