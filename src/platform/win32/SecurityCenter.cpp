// The security center's antivirus products through WMI: "ROOT\SecurityCenter2" (Vista and later),
// else "ROOT\SecurityCenter" (XP SP2 and SP3), whose products carry two flags instead of a state.
#include "platform/win32/SystemQueries.h"

#include "platform/win32/WindowsApi.h"
#include <objbase.h>
#include <wbemidl.h>

#include "platform/win32/Win32Text.h"

namespace varnolt::platform::win32 {
namespace {

// The state bits that the newer namespace reports: scanning on, definitions out of date.
constexpr std::uint32_t kScanningOn = 0x1000;
// The older namespace's two flags are mapped onto these bits, so both namespaces produce the same
// productState form.
constexpr std::uint32_t kDefinitionsOutOfDate = 0x0010;

// Releases a COM interface at the end of its scope.
template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() {
        if (pointer_) pointer_->Release();
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    Interface* operator->() const { return pointer_; }
    // Hands the slot to a call that fills it. Each use here is on a freshly made ComPtr, which
    // holds nothing yet.
    Interface** out() { return &pointer_; }
    Interface* get() const { return pointer_; }

private:
    Interface* pointer_ = nullptr;
};

// Balances a successful CoInitializeEx.
class ComApartment {
public:
    // Records whether CoInitializeEx succeeded, including the success that reports an already
    // initialized thread, so that only successful calls are balanced.
    ComApartment() : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() {
        if (initialized_) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialized_;
};

class OwnedBstr {
public:
    explicit OwnedBstr(const wchar_t* text) : text_(SysAllocString(text)) {}
    ~OwnedBstr() { SysFreeString(text_); }
    OwnedBstr(const OwnedBstr&) = delete;
    OwnedBstr& operator=(const OwnedBstr&) = delete;
    BSTR get() const { return text_; }

private:
    BSTR text_;
};

// A property of a WMI object; VT_EMPTY when it is missing.
class Property {
public:
    // If Get fails, value_ is reset, so the destructor clears a VT_EMPTY variant and each accessor
    // returns its empty value.
    Property(IWbemClassObject* object, const wchar_t* name) {
        VariantInit(&value_);
        if (FAILED(object->Get(name, 0, &value_, nullptr, nullptr))) VariantInit(&value_);
    }
    ~Property() { VariantClear(&value_); }
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    // Only a non-null VT_BSTR gives text; any other type reads as empty.
    std::string text() const { return value_.vt == VT_BSTR && value_.bstrVal ? wideToAnsi(value_.bstrVal) : std::string(); }
    std::uint32_t number() const {
        // A VT_I4 value is reinterpreted bit for bit, so a negative state keeps all its bits.
        if (value_.vt == VT_I4) return static_cast<std::uint32_t>(value_.lVal);
        if (value_.vt == VT_UI4) return value_.ulVal;
        return 0;
    }
    // A missing or non-boolean value reads as false.
    bool flag() const { return value_.vt == VT_BOOL && value_.boolVal != VARIANT_FALSE; }

private:
    VARIANT value_;
};

// The newer namespace reports productState directly. For the older one, the state starts at 0 and
// is built from the two flags. Scanning on sets 0x1000. A product that is not up to date, or whose
// flag is missing, sets 0x0010.
AntiVirusProduct productOf(IWbemClassObject* object, bool newerNamespace) {
    AntiVirusProduct product{Property(object, L"displayName").text(), 0};
    if (newerNamespace) {
        product.productState = Property(object, L"productState").number();
    } else {
        if (Property(object, L"onAccessScanningEnabled").flag()) product.productState |= kScanningOn;
        if (!Property(object, L"productUptoDate").flag()) product.productState |= kDefinitionsOutOfDate;
    }
    return product;
}

// The products of one namespace; nullopt when the namespace does not answer.
std::optional<std::vector<AntiVirusProduct>> queryNamespace(IWbemLocator* locator, const wchar_t* name,
                                                            bool newerNamespace) {
    ComPtr<IWbemServices> services;
    const OwnedBstr path(name);
    if (FAILED(locator->ConnectServer(path.get(), nullptr, nullptr, nullptr, 0, nullptr, nullptr, services.out())))
        return std::nullopt;
    // Sets impersonation on the proxy so that calls through services carry the caller's identity.
    // Its result is ignored, so the query is tried either way.
    CoSetProxyBlanket(services.get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                      RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
    ComPtr<IEnumWbemClassObject> rows;
    const OwnedBstr language(L"WQL"), query(L"SELECT * FROM AntiVirusProduct");
    // Asks for a forward-only enumeration that returns at once. The rows are then pulled one at a
    // time by Next below.
    if (FAILED(services->ExecQuery(language.get(), query.get(), WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY,
                                   nullptr, rows.out())))
        return std::nullopt;
    std::vector<AntiVirusProduct> products;
    for (;;) {
        ComPtr<IWbemClassObject> row;
        ULONG returned = 0;
        // Waits without limit for each row. A failure anywhere in the enumeration discards the
        // rows gathered so far and reports the namespace as not answering.
        const HRESULT result = rows->Next(WBEM_INFINITE, 1, row.out(), &returned);
        if (FAILED(result)) return std::nullopt;
        if (returned == 0) break;
        products.push_back(productOf(row.get(), newerNamespace));
    }
    return products;
}

} // namespace

std::optional<std::vector<AntiVirusProduct>> readSecurityCenterAntiVirus() {
    // Declared first, so every ComPtr in this function is released before CoUninitialize runs.
    const ComApartment apartment;
    // Fails harmlessly when the process has set its security already.
    CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT, RPC_C_IMP_LEVEL_IMPERSONATE,
                         nullptr, EOAC_NONE, nullptr);
    ComPtr<IWbemLocator> locator;
    if (FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                                reinterpret_cast<void**>(locator.out()))))
        return std::nullopt;
    // A namespace that answers with no products still counts as an answer. The older namespace is
    // asked only when the newer one fails to connect, query or enumerate.
    if (auto products = queryNamespace(locator.get(), L"ROOT\\SecurityCenter2", true)) return products;
    return queryNamespace(locator.get(), L"ROOT\\SecurityCenter", false);
}

} // namespace varnolt::platform::win32
