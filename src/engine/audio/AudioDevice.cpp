/*
 * Plays voices through an OpenAL device and context held in Backend; a null backend is the silent
 * mode, in which the voice calls return early. A voice is a number that Backend maps to an OpenAL
 * source, while clips are uploaded to buffers on first play and then shared between voices. OpenAL
 * calls act on whichever context is current, so methods call Use before making them. PlayVoice
 * binds a buffer and sends the settings through UpdateVoice, and FollowListener refreshes the
 * listener's pose and gain each frame.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Camera.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace engine {
namespace {

// OpenAL's space is right-handed with the listener looking down -z; ours looks down +z with +x on the
// right. Mirroring z keeps right on the right.
void ToAl(Vector3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // A point 5 units ahead has z = 5 here and z = -5 in OpenAL, which is ahead there too.
    out[2] = -v.z;
}

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own error lines when it finds no card. OpenAL Soft loads the same library later, so
// setting its handler here reaches the instance OpenAL uses; without ALSA there is nothing to quiet.
void QuietAlsa() {
    // The handle stays open: closing it could unload the library and lose the handler set in it.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) {
        return;
    }
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(&IgnoreAlsaError);
    }
}

// The sound libraries' own reports of a missing device would come before our one warning and say the
// same in many lines. Whoever sets ALSOFT_LOGLEVEL asked for them, so they are left as they are.
void QuietSoundLibraries() {
    // A static initialiser runs once per process, however many devices are made.
    static const bool quieted = [] {
        if (std::getenv("ALSOFT_LOGLEVEL")) {
            return false;
        }
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        QuietAlsa();
        return true;
    }();
    (void)quieted;
}

// ALSOFT_DRIVERS limits which outputs OpenAL Soft tries, so the warning shows it when set, as in "
// (ALSOFT_DRIVERS=null)".
std::string DriversNote() {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    return drivers ? std::string(" (ALSOFT_DRIVERS=") + drivers + ")" : std::string();
}

} // namespace

struct AudioDevice::Backend {
    struct Buffer {
        std::weak_ptr<const AudioClip> Clip; // to tell a freed clip from a new one at the same address
        ALuint Id = 0;
    };

    ALCdevice* Device = nullptr;
    ALCcontext* Context = nullptr;
    // Keyed by address without owning the clip, so caching a buffer does not keep its clip alive.
    std::map<const AudioClip*, Buffer> Buffers;
    std::map<int, ALuint> Sources;
    // Counts up from 1 and is not reused, so 0 stays free to mean no channel and an old number
    // cannot reach a newer voice.
    int NextVoice = 1;
    bool WarnedOutOfVoices = false;

    ~Backend() {
        Use();
        // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
        // source.
        for (auto& [voice, source] : Sources) {
            alDeleteSources(1, &source);
        }
        for (auto& [clip, buffer] : Buffers) {
            alDeleteBuffers(1, &buffer.Id);
        }
        // A context must not be current when it is destroyed, and the device can close only once
        // its contexts are gone.
        if (alcGetCurrentContext() == Context) {
            alcMakeContextCurrent(nullptr);
        }
        alcDestroyContext(Context);
        alcCloseDevice(Device);
    }

    // Another world's device may have been made current since (tests make many worlds).
    void Use() const {
        if (alcGetCurrentContext() != Context) {
            alcMakeContextCurrent(Context);
        }
    }

    // Gives 0 for an unknown voice, which callers take as nothing to do.
    ALuint Source(int voice) const {
        auto found = Sources.find(voice);
        return found == Sources.end() ? 0 : found->second;
    }

    // Returns the clip's buffer, uploading the samples if there is none yet. A match needs both
    // the address and a live weak pointer to the same clip. Otherwise the freed entries are
    // dropped first, so a stale one at this address is gone before the new entry is made.
    ALuint BufferFor(const AudioClipPtr& clip) {
        if (auto found = Buffers.find(clip.get());
            found != Buffers.end() && found->second.Clip.lock() == clip) {
            return found->second.Id;
        }
        ReleaseFreedBuffers();
        Buffer& entry = Buffers[clip.get()];
        alGenBuffers(1, &entry.Id);
        entry.Clip = clip;
        const auto& samples = clip->Samples();
        // The size is in bytes: 16-bit mono takes 2 per sample, so 44100 samples are 88200 bytes.
        // OpenAL copies them.
        alBufferData(entry.Id, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * 2),
                     clip->SampleRate());
        return entry.Id;
    }

    // A clip nobody holds any more is on no source either: sources keep the clip they last bound.
    void ReleaseFreedBuffers() {
        for (auto it = Buffers.begin(); it != Buffers.end();) {
            if (it->second.Clip.expired()) {
                alDeleteBuffers(1, &it->second.Id);
                it = Buffers.erase(it);
            } else {
                ++it;
            }
        }
    }
};

AudioDevice::AudioDevice(World& world) : m_world(world) {
    // Must come before alcOpenDevice, whose search for a device is what makes the libraries
    // report.
    QuietSoundLibraries();
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context) {
        // A device without a context is no use, and no Backend exists yet to close it.
        if (device) {
            alcCloseDevice(device);
        }
        Log::Warning("Audio: no sound output device could be opened{}; playing silently", DriversNote());
    } else {
        m_backend = std::make_unique<Backend>();
        m_backend->Device = device;
        m_backend->Context = context;
        m_backend->Use();
        // Loudness falls as MinDistance over distance: with MinDistance 1, a source 4 units away
        // plays at a quarter. Distances are clamped to the range from MinDistance to MaxDistance
        // first.
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        alDopplerFactor(0.0f);
        Log::Info("Audio: playing on {}", DeviceName());
    }
    ApplyListenerGain();
    // Registered in silent mode too, where both steps of FollowListener do nothing.
    world.AddFrameHandler(FramePhase::Render, {this, &AudioDevice::FollowListener});
}

AudioDevice::~AudioDevice() {
    // The handler holds this device's address, so it has to be removed before the device goes.
    m_world.RemoveFrameHandler(FramePhase::Render, {this, &AudioDevice::FollowListener});
}

// Setting the gain every frame lets a change of Audio::IsMuted be heard without anyone telling the
// device.
void AudioDevice::FollowListener() {
    PlaceListener();
    ApplyListenerGain();
}

bool AudioDevice::IsOpen() const {
    return m_backend != nullptr;
}

std::string AudioDevice::DeviceName() const {
    const ALCchar* name = m_backend ? alcGetString(m_backend->Device, ALC_DEVICE_SPECIFIER) : nullptr;
    return name ? name : "";
}

int AudioDevice::CreateVoice() {
    if (!m_backend) {
        return 0;
    }
    m_backend->Use();
    // Clears any older error, so the check below sees only what alGenSources reported.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        // Warns once per device, as each further source could fail the same way.
        if (!m_backend->WarnedOutOfVoices) {
            Log::Warning("Audio: out of playback channels; further sources play silently");
            m_backend->WarnedOutOfVoices = true;
        }
        return 0;
    }
    const int voice = m_backend->NextVoice++;
    m_backend->Sources[voice] = source;
    return voice;
}

void AudioDevice::DestroyVoice(int voice) {
    // An unknown voice or 0 yields no source, so destroying a voice twice is harmless.
    if (ALuint source = m_backend ? m_backend->Source(voice) : 0) {
        m_backend->Use();
        alSourceStop(source);
        alDeleteSources(1, &source);
        m_backend->Sources.erase(voice);
    }
}

void AudioDevice::PlayVoice(int voice, const AudioClipPtr& clip, const VoiceSettings& settings) {
    ALuint source = m_backend ? m_backend->Source(voice) : 0;
    if (!source || !clip) {
        return;
    }
    m_backend->Use();
    // OpenAL does not allow the buffer of a playing source to be changed, so the stop comes first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(m_backend->BufferFor(clip)));
    // Sent before playback starts, so the first samples already have the right gain and position.
    UpdateVoice(voice, settings);
    alSourcePlay(source);
}

void AudioDevice::UpdateVoice(int voice, const VoiceSettings& settings) {
    ALuint source = m_backend ? m_backend->Source(voice) : 0;
    if (!source) {
        return;
    }
    m_backend->Use();
    alSourcef(source, AL_GAIN, std::clamp(settings.Gain, 0.0f, 1.0f));
    alSourcef(source, AL_PITCH, std::max(settings.Pitch, 0.0f));
    alSourcei(source, AL_LOOPING, settings.Loop ? AL_TRUE : AL_FALSE);
    // A non-spatial source sits at the origin relative to the listener, so it moves along with it;
    // its rolloff of 0 below turns attenuation off.
    alSourcei(source, AL_SOURCE_RELATIVE, settings.Spatial ? AL_FALSE : AL_TRUE);
    ALfloat position[3] = {0.0f, 0.0f, 0.0f};
    if (settings.Spatial) {
        ToAl(settings.Position, position);
    }
    alSourcefv(source, AL_POSITION, position);
    alSourcef(source, AL_ROLLOFF_FACTOR, settings.Spatial ? 1.0f : 0.0f);
    // Keeps the reference distance above 0, since the falloff is computed from it.
    alSourcef(source, AL_REFERENCE_DISTANCE, std::max(settings.MinDistance, 0.01f));
    // A maximum below the minimum is raised to it: 10 and 5 give 10 and 10, which plays at full
    // loudness at any distance.
    alSourcef(source, AL_MAX_DISTANCE, std::max(settings.MaxDistance, settings.MinDistance));
}

void AudioDevice::StopVoice(int voice) {
    if (ALuint source = m_backend ? m_backend->Source(voice) : 0) {
        m_backend->Use();
        alSourceStop(source);
    }
}

void AudioDevice::SetMasterVolume(float volume) {
    m_masterVolume = Clamp01(volume);
    ApplyListenerGain();
}

void AudioDevice::AddListener(AudioListener& listener) {
    m_listeners.emplace_back(&listener);
}

void AudioDevice::RemoveListener(AudioListener& listener) {
    // Also clears out entries whose listener no longer exists.
    std::erase_if(m_listeners,
                  [&](const Ref<AudioListener>& entry) { return !entry || entry.Get() == &listener; });
}

void AudioDevice::PlaceListener() {
    if (!m_backend) {
        return;
    }
    const Transform* pose = nullptr;
    if (AudioListener* listener = m_listeners.empty() ? nullptr : m_listeners.back().Get()) {
        pose = &listener->GetTransform();
    } else if (Camera* main = Camera::Main()) {
        pose = &main->GetTransform();
    }
    ALfloat position[3] = {0.0f, 0.0f, 0.0f};
    // Forward, then up, already in OpenAL's axes: its -z is our +z. This is the pose used when
    // there is neither a listener nor a camera.
    ALfloat orientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    if (pose) {
        ToAl(pose->Position(), position);
        ToAl(pose->Forward(), orientation);
        ToAl(pose->Up(), orientation + 3);
    }
    m_backend->Use();
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
}

void AudioDevice::ApplyListenerGain() {
    if (m_backend) {
        m_backend->Use();
        alListenerf(AL_GAIN, Audio::IsMuted() ? 0.0f : m_masterVolume);
    }
}

} // namespace engine
