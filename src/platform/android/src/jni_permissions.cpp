// Android's runtime permissions through the JNI bridge and the activity's answer callback.
#include "rt/jni_permissions.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "rt/log.h"
#include "rt/world.h"

namespace rt {

namespace {
constexpr int32_t kGranted = 0;  // android.content.pm.PackageManager.PERMISSION_GRANTED
constexpr const char* kStorage = "android.permission.WRITE_EXTERNAL_STORAGE";
constexpr int kScopedStorageLevel = 29;
}  // namespace

// Held through a shared_ptr, so an answer callback that has already locked the weak pointer can
// still finish with the state while its JniPermissions is being destroyed.
struct JniPermissions::State {
    JniJavaBridge& bridge;
    std::string activityClass;
    int apiLevel = 0;
    // Both the check and the request use this shortcut: at level 29 the storage permission counts
    // as held with no Java call, at 28 it goes to the activity like any other.
    bool heldWithoutAsking(const std::string& p) const { return apiLevel >= kScopedStorageLevel && p == kStorage; }
    struct Waiting {
        std::string permission;
        Callback onGranted, onDenied;
    };
    // Keyed by request code; an entry lives from doRequest until pump takes the answer for that
    // code.
    std::map<int32_t, Waiting> waiting;  // main thread only
    int32_t nextCode = 0;
    // Answers as they arrive, from whichever thread Android answers on.
    std::mutex arrivedLock;
    std::vector<std::pair<int32_t, bool>> arrived;

    State(JniJavaBridge& b, std::string cls) : bridge(b), activityClass(std::move(cls)) {}

    // The running activity's method, called with the handles it needs released after.
    template <class Fn>
    auto onActivity(Fn fn) {
        // Stays outside the try because a throw here leaves no handle to release.
        JavaObject cls = bridge.findClass(activityClass);
        JavaObject activity;
        try {
            activity = bridge.getStaticObjectField(cls, "currentActivity");
            if (!activity)
                throw JavaError("there is no current activity (" + activityClass + ".currentActivity is null)");
            // The result is stored before the handles are released, so fn has to return a value;
            // that is why the request lambda ends with return 0.
            auto result = fn(activity);
            bridge.release(activity);
            bridge.release(cls);
            return result;
        } catch (...) {
            bridge.release(activity);
            bridge.release(cls);
            throw;
        }
    }
};

namespace {

std::mutex currentLock;
std::weak_ptr<JniPermissions::State> current;  // the service the activity's answers go to

}  // namespace

// The native side of the activity's permissionsAnswered: on the UI thread, any time.
extern "C" void JNICALL dressupPermissionsAnswered(JNIEnv* env, jclass, jint requestCode, jobjectArray permissions,
                                                   jintArray results) {
    jsize n = results ? env->GetArrayLength(results) : 0;
    std::vector<jint> answers(static_cast<size_t>(n));
    if (n > 0) env->GetIntArrayRegion(results, 0, n, answers.data());
    // An empty answer is Android's word for a request that was interrupted: a denial.
    bool granted = n > 0;
    // One refusal denies the whole answer: results {0, -1} give false, {0, 0} give true.
    for (jint a : answers) granted = granted && a == kGranted;
    (void)permissions;
    std::shared_ptr<JniPermissions::State> s;
    {
        // Held just long enough to take a strong reference, so this lock and arrivedLock are not
        // nested here.
        std::lock_guard<std::mutex> g(currentLock);
        s = current.lock();
    }
    if (!s) return;
    std::lock_guard<std::mutex> g(s->arrivedLock);
    // Only queued on this thread; the game's callbacks run later, from pump.
    s->arrived.emplace_back(requestCode, granted);
}

JniPermissions::JniPermissions(JniJavaBridge& bridge, std::string activityClass, int apiLevel)
    : state_(std::make_shared<State>(bridge, std::move(activityClass))) {
    state_->apiLevel = apiLevel;
    {
        std::lock_guard<std::mutex> g(currentLock);
        // Set before the native method is bound, so an answer that comes straight after binding
        // finds its state. A newer instance takes the answers over from an older one.
        current = state_;
    }
    try {
        JavaObject cls = bridge.findClass(state_->activityClass);
        JNIEnv* env = bridge.env();
        auto* c = static_cast<jclass>(bridge.object(cls));
        JNINativeMethod m{const_cast<char*>("permissionsAnswered"), const_cast<char*>("(I[Ljava/lang/String;[I)V"),
                          reinterpret_cast<void*>(&dressupPermissionsAnswered)};
        // A missing env or class becomes JNI_ERR and so ends in the same log line as a failed
        // binding.
        jint r = env && c ? env->RegisterNatives(c, &m, 1) : JNI_ERR;
        // A pending Java exception has to be cleared before further JNI calls such as the release
        // below.
        if (env && env->ExceptionCheck()) env->ExceptionClear();  // NoSuchMethodError: logged below
        bridge.release(cls);
        if (r != JNI_OK)
            log("Permissions: ", state_->activityClass,
                ".permissionsAnswered(I[Ljava/lang/String;[I)V could not be bound; no permission answer will arrive.");
    } catch (const std::exception& e) {
        log("Permissions: the activity class ", state_->activityClass, " cannot be reached: ", e.what());
    }
}

JniPermissions::~JniPermissions() {
    std::lock_guard<std::mutex> g(currentLock);
    // Resets only its own registration, so destroying an old instance leaves a newer one receiving
    // answers.
    if (current.lock() == state_) current.reset();
}

bool JniPermissions::isPermitted(const std::string& permission) const {
    if (state_->heldWithoutAsking(permission)) return true;
    try {
        return state_->onActivity([&](JavaObject activity) {
            return state_->bridge.callInt(activity, "checkSelfPermission", {permission});
        }) == kGranted;
    } catch (const std::exception& e) {
        // A check that fails counts as not permitted, so callers see no exception from it.
        log("Permissions: checking ", permission, " failed: ", e.what());
        return false;
    }
}

void JniPermissions::doRequest(const std::string& permission, Callback onGranted, Callback onDenied) {
    // Android keeps only the lower 16 bits of an activity's request code.
    int32_t code = state_->nextCode = (state_->nextCode + 1) & 0xffff;
    // Stored before any answer can be queued, since pump discards a code it cannot find here.
    state_->waiting[code] = State::Waiting{permission, std::move(onGranted), std::move(onDenied)};
    if (state_->heldWithoutAsking(permission)) {
        std::lock_guard<std::mutex> g(state_->arrivedLock);
        // Goes through the queue as a real answer would, so onGranted runs from pump and not
        // inside this call.
        state_->arrived.emplace_back(code, true);
        return;
    }
    try {
        JniJavaBridge& bridge = state_->bridge;
        state_->onActivity([&](JavaObject activity) {
            JavaObject list = bridge.newStringArray({permission});
            try {
                bridge.callVoid(activity, "requestPermissions", {list, code});
            } catch (...) {
                bridge.release(list);
                // Rethrown so that onActivity releases its own handles and the outer catch queues
                // the denial.
                throw;
            }
            bridge.release(list);
            return 0;
        });
    } catch (const std::exception& e) {
        log("Permissions: requesting ", permission, " failed: ", e.what(), "; taken as denied.");
        std::lock_guard<std::mutex> g(state_->arrivedLock);
        // The failure becomes an ordinary answer, so onDenied still runs and the waiting entry is
        // removed.
        state_->arrived.emplace_back(code, false);
    }
}

void JniPermissions::pump() {
    std::vector<std::pair<int32_t, bool>> arrived;
    {
        std::lock_guard<std::mutex> g(state_->arrivedLock);
        // Swapping empties the queue in one short lock. Callbacks then run without arrivedLock,
        // which doRequest may take again from inside one; answers queued meanwhile wait for the
        // next pump.
        arrived.swap(state_->arrived);
    }
    for (auto [code, granted] : arrived) {
        auto it = state_->waiting.find(code);
        if (it == state_->waiting.end()) {
            log("Permissions: an answer came for the request ", code, " that nobody is waiting for.");
            continue;
        }
        State::Waiting w = std::move(it->second);
        // Erased before the callback runs, because the callback may add requests to the map; a
        // second answer to the same code then finds nothing and is just logged.
        state_->waiting.erase(it);
        if (!granted) log("Permission denied: ", w.permission);
        Callback cb = granted ? w.onGranted : w.onDenied;
        if (cb) World::guarded([&] { cb(w.permission); });
    }
}

size_t JniPermissions::waiting() const { return state_->waiting.size(); }

}  // namespace rt
