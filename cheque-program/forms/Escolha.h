// How a picker form (the customer search, the cheque list) hands its pick back: the form that
// opens it names where the pick goes, so a picker never names a form that opens it.
#pragma once

#include <cstdint>
#include <utility>

namespace cheques {

// Receives a pick: the key of the row picked (a customer's code, a cheque's entry number).
class DestinoDaEscolha {
public:
    virtual void Escolhido(int32_t chave) = 0;

protected:
    ~DestinoDaEscolha() = default;
};

// The picker's side: where its pick goes, named by the opener before it shows the picker, and
// forgotten once handed over or when the picker closes. Without one the pick is only left in
// the shared state (`Selecionou`, `LancamentoSelecionado`) for the opener to read.
class Escolha {
public:
    void EscolhaPara(DestinoDaEscolha* destino) { destino_ = destino; }

protected:
    void EntregarEscolha(int32_t chave)
    {
        if (DestinoDaEscolha* destino = std::exchange(destino_, nullptr)) destino->Escolhido(chave);
    }
    void EsquecerDestino() { destino_ = nullptr; }

private:
    DestinoDaEscolha* destino_ = nullptr;
};

}  // namespace cheques
