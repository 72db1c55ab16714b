# bash completion for quorvane-cli                              -*- shell-script -*-

_quorvane_cli()
{
    local cur prev words cword
    _init_completion || return

    local globals="--root --prefs --layout --json --help --version"
    local commands="aircraft cfg digest fuel help keys ofp options payload root upgrade weights"
    local types="A318 A319 A320 A321 ACJ"
    local option_names="UnitSystem= PushbackType= UserExperience= PanelVolume= IRSAlignmentTime= Modifier= Locker= AutoPause= FsuipcUsage= FMGCSaveMode="

    case $prev in
        --root | --remember)
            _filedir -d
            return
            ;;
        --prefs | --ofp)
            _filedir
            return
            ;;
        --layout)
            COMPREPLY=($(compgen -W "en fr" -- "$cur"))
            return
            ;;
        --edition)
            COMPREPLY=($(compgen -W "fsx fs2004" -- "$cur"))
            return
            ;;
        --unit)
            COMPREPLY=($(compgen -W "kg lb" -- "$cur"))
            return
            ;;
        --preset)
            COMPREPLY=($(compgen -W "empty full random" -- "$cur"))
            return
            ;;
        --block)
            COMPREPLY=($(compgen -W "plan" -- "$cur"))
            return
            ;;
        --default | --size | --distance | --altitude | --cost-index | --weight | --zfw | --taxi | --reserve | \
            --final | --alternate | --extra | --first | --second | --forward | --aft | --empty | --seed | --load-factor | --modifier | \
            --key | --vk)
            return
            ;;
    esac

    # The command and its verb: the first two words that are neither options nor their values.
    local i command="" verb="" positional=0
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            --root | --prefs | --layout) ((i++)) ;;
            -*) ;;
            *)
                if [[ -z $command ]]; then
                    command=${words[i]}
                elif [[ -z $verb ]]; then
                    verb=${words[i]}
                else
                    ((positional++))
                fi
                ;;
        esac
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "$globals" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        fi
        return
    fi

    local verbs="" options=""
    case $command in
        cfg) verbs="get getint set" options="--default --size" ;;
        digest) _filedir; return ;;
        help) verbs="${commands/help /}" ;;
        fuel) verbs="trip plan" options="--distance --altitude --cost-index --weight --zfw --taxi --reserve --final --alternate --extra --unit --ofp --block" ;;
        keys) verbs="list set name code" options="--modifier --key --vk --shift --ctrl --alt" ;;
        ofp) verbs="show" ;;
        options) verbs="show set cold-and-dark" ;;
        payload) verbs="show set" options="--unit --first --second --forward --aft --preset --seed --load-factor --ofp" ;;
        root) options="--edition --list --remember --forget" ;;
        upgrade) options="--check --restore --targets" ;;
        weights) options="--first --second --forward --aft --empty --unit" ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options $globals" -- "$cur"))
        return
    fi
    case $command in
        weights)
            [[ -z $verb ]] && COMPREPLY=($(compgen -W "$types" -- "$cur"))
            return
            ;;
        root | upgrade | aircraft) return ;;
    esac
    if [[ -z $verb ]]; then
        COMPREPLY=($(compgen -W "$verbs" -- "$cur"))
        return
    fi
    case $command/$verb in
        fuel/trip | fuel/plan | payload/show | payload/set)
            ((positional == 0)) && COMPREPLY=($(compgen -W "$types" -- "$cur"))
            ;;
        cfg/*)
            ((positional == 0)) && _filedir
            ;;
        ofp/show)
            ((positional == 0)) && _filedir
            ;;
        options/set)
            compopt -o nospace
            COMPREPLY=($(compgen -W "$option_names" -- "$cur"))
            ;;
    esac
} &&
    complete -F _quorvane_cli quorvane-cli

# ex: filetype=sh
