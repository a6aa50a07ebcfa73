# bash completion for klr52m-cli                                  -*- shell-script -*-

_klr52m_cli() {
    local cur prev words cword
    _init_completion || return

    case $prev in
        --data)
            _filedir -d
            return
            ;;
        --model)
            COMPREPLY=($(compgen -W 'mpt cps' -- "$cur"))
            return
            ;;
        --speed)
            COMPREPLY=($(compgen -W 'high normal' -- "$cur"))
            return
            ;;
        --from)
            _filedir txt
            return
            ;;
        --answer)
            COMPREPLY=($(compgen -W 'ok cancel' -- "$cur"))
            return
            ;;
        --port)
            COMPREPLY=($(compgen -W '{1..9}' -- "$cur"))
            return
            ;;
        --device)
            # Serial devices that exist; any path when none matches.
            local devices=() pattern
            for pattern in '/dev/ttyUSB*' '/dev/ttyACM*' '/dev/ttyS*' '/dev/serial/by-id/*' '/dev/pts/[0-9]*'; do
                devices+=($(compgen -G "$pattern"))
            done
            COMPREPLY=($(compgen -W '${devices[*]}' -- "$cur"))
            ((${#COMPREPLY[@]})) || _filedir
            return
            ;;
        -o)
            local command
            for command in "${words[@]}"; do
                case $command in
                    print) _filedir pdf; return ;;
                    export) _filedir csv; return ;;
                esac
            done
            _filedir hcf
            return
            ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--data --model --maker --answer --port --device --speed -o --cells --from --help --version' -- "$cur"))
        return
    fi

    local commands='info dump get edit check export import new print identify read write' word
    for word in "${words[@]:1:cword-1}"; do
        if [[ " $commands " == *" $word "* ]]; then
            _filedir hcf
            return
        fi
    done
    COMPREPLY=($(compgen -W "$commands" -- "$cur"))
} &&
    complete -F _klr52m_cli klr52m-cli
