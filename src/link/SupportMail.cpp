#include "link/SupportMail.h"

namespace vkm {

QString SupportSubject(const IdentityTexts& captions) {
  // No controller answered the last identification.
  if (captions.iDeviceNameLabel == IdentityTextsOf(PlaceholderIdentity()).iDeviceNameLabel) {
    return QString::fromUtf8("VKM530, нет информации о версии устройства");
  }
  return captions.iDeviceNameLabel + "-" + captions.iModificationLabel + "-h" + captions.iHardVerLabel + "-s" +
         captions.iSoftVerLabel + "-" + captions.iDateLabel + "-" + captions.iLabelCountryCode + "-d" +
         captions.iBLLabel + "-ID:" + captions.iLabelDevSN + "-IMEI:" + captions.iGSMIMEILabel;
}

QUrl SupportMailUrl(const QString& address, const QString& subject) {
  QUrl url(QStringLiteral("mailto:") + address);
  // Everything but the unreserved characters is escaped, so the query
  // parser sees one item whatever the subject holds.
  url.setQuery(QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject)),
               QUrl::StrictMode);
  return url;
}

}  // namespace vkm
